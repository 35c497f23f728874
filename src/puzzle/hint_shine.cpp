#include "puzzle/hint_shine.h"

#include <cmath>

#include "platform/time.h"
#include "platform/ui.h"

namespace {
// A triangle wave over t >= 0: 0 at t = 0, `length` at t = length, 0 again at 2 × length. A
// non-positive length gives 0.
float PingPong(float t, float length) {
    if (!(length > 0)) {
        return 0;
    }
    return length - std::fabs(std::fmod(t, 2 * length) - length);
}
}  // namespace

void HintShine::OnCreate() {
    spriteRenderer = GetComponent<platform::SpriteRenderer>();
    ShowMarks(false);
    SetEnabled(false);
}

void HintShine::OnEnable() {
    totalTime = 0;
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
        const float next = (std::floor(totalTime * kPulseSteps) + 1) / kPulseSteps;
        co_await platform::WaitSeconds(Covered() ? kCoveredLook : next - totalTime);
    }
}

bool HintShine::Covered() const {
    const platform::Camera* camera = platform::Camera::Main();
    return camera &&
           !platform::UI::RaycastAll(camera->WorldToScreenPoint(Object().WorldPosition())).empty();
}

void HintShine::OnUpdate() {
    if (Covered()) {
        return;
    }
    totalTime += platform::Time::DeltaTime();
    const float stepped = std::floor(totalTime * kPulseSteps) / kPulseSteps;
    spriteRenderer->color.a = PingPong(stepped * shineSpeed, maximalAlpha);
}

void HintShine::OnDisable() {
    StopAllTasks();
    spriteRenderer->SetEnabled(false);
    ShowMarks(false);
}
