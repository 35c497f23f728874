#include "puzzle/hint_shine.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"
#include "platform/ui.h"

HintShine::Pulse HintShine::Steps() const {
    const float seconds = 2 * maximalAlpha / shineSpeed;
    if (!(maximalAlpha > 0) || !(shineSpeed > 0) || !std::isfinite(seconds)) {
        return {};
    }
    // An even count, so that the top is one of the steps.
    const int steps = 2 * std::max(1, static_cast<int>(std::floor(seconds * kPulseSteps / 2)));
    return {steps, seconds / static_cast<float>(steps)};
}

long HintShine::StepAt(float time, const Pulse& pulse) {
    // A time a rounding short of a step is in that step: the wait for a step ends there.
    constexpr float kRounding = 1e-4f;
    return pulse.steps > 0 ? static_cast<long>(std::floor(time / pulse.seconds + kRounding)) : 0;
}

float HintShine::AlphaAt(long step, const Pulse& pulse) const {
    if (pulse.steps == 0) {
        return 0;
    }
    // From the step's place in its pulse alone, so every pulse shows the same alphas.
    const long place = step % pulse.steps;
    const long half = pulse.steps / 2;
    return maximalAlpha *
           (static_cast<float>(std::min(place, pulse.steps - place)) / static_cast<float>(half));
}

void HintShine::OnCreate() {
    spriteRenderer = GetComponent<platform::SpriteRenderer>();
    ShowMarks(false);
    SetEnabled(false);
}

void HintShine::OnEnable() {
    totalTime = 0;
    covered = false;
    spriteRenderer->color.a = AlphaAt(0, Steps());
    spriteRenderer->SetEnabled(true);
    ShowMarks(true);
    StartTask(WaitForEachStep());
}

void HintShine::ShowMarks(bool shown) {
    if (marks) {
        marks->SetActive(shown);
    }
}

platform::Task HintShine::WaitForEachStep() {
    for (;;) {
        const Pulse pulse = Steps();
        const float next = static_cast<float>(StepAt(totalTime, pulse) + 1) * pulse.seconds;
        co_await platform::WaitSeconds(covered || pulse.steps == 0 ? kCoveredLook
                                                                   : next - totalTime);
    }
}

bool HintShine::Covered() const {
    const platform::Camera* camera = platform::Camera::Main();
    return camera &&
           !platform::UI::RaycastAll(camera->WorldToScreenPoint(Object().WorldPosition())).empty();
}

void HintShine::OnUpdate() {
    const Pulse pulse = Steps();
    const float time = totalTime + platform::Time::DeltaTime();
    const long step = StepAt(time, pulse);
    // Between steps nothing shows, so a panel is looked for only when the pulse would step, or
    // to see whether one still covers it.
    if (step != StepAt(totalTime, pulse) || covered) {
        covered = Covered();
        if (covered) {
            return;
        }
    }
    totalTime = time;
    spriteRenderer->color.a = AlphaAt(step, pulse);
}

void HintShine::OnDisable() {
    StopAllTasks();
    spriteRenderer->SetEnabled(false);
    ShowMarks(false);
}
