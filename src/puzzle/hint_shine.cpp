#include "puzzle/hint_shine.h"

#include <cmath>

#include "platform/time.h"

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
    SetEnabled(false);
}

void HintShine::OnEnable() {
    totalTime = 0;
    spriteRenderer->SetEnabled(true);
    StartTask(WaitForEachStep());
}

platform::Task HintShine::WaitForEachStep() {
    for (;;) {
        const float next = (std::floor(totalTime * kPulseSteps) + 1) / kPulseSteps;
        co_await platform::WaitSeconds(next - totalTime);
    }
}

void HintShine::OnUpdate() {
    totalTime += platform::Time::DeltaTime();
    const float stepped = std::floor(totalTime * kPulseSteps) / kPulseSteps;
    spriteRenderer->color.a = PingPong(stepped * shineSpeed, maximalAlpha);
}

void HintShine::OnDisable() {
    StopAllTasks();
    spriteRenderer->SetEnabled(false);
}
