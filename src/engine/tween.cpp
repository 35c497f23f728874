// Tweens run as frame tasks of one hidden component on their target object, so stopping all of
// an object's tweens is stopping that component's tasks, and none outlives its object.
#include "platform/tween.h"

#include <utility>

#include "platform/errors.h"
#include "platform/time.h"

namespace platform::Tween {

namespace {

// Deltas add up in floating point; as with task waits, a tween counts as over within a
// microsecond of its end, so nine frames of 1/60 s finish 0.15 s.
constexpr double kEndTolerance = 1e-6;

class TweenRunner final : public Component {};

Task Run(float from, float to, float seconds, std::function<void(float)> onUpdate) {
    double elapsed = 0;
    while (true) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        if (elapsed + kEndTolerance >= seconds) {
            onUpdate(to);
            co_return;
        }
        const auto t = static_cast<float>(elapsed / seconds);
        onUpdate(from + (to - from) * QuadInOut(t));
    }
}

}  // namespace

float QuadInOut(float t) {
    if (t < 0.5f) {
        return 2 * t * t;
    }
    const float rest = 1 - t;
    return 1 - 2 * rest * rest;
}

TaskHandle Value(SceneObject& target, float from, float to, float seconds,
                 std::function<void(float)> onUpdate) {
    if (!onUpdate) {
        throw ArgumentError("A tween needs an update callback");
    }
    auto* runner = target.GetComponent<TweenRunner>();
    if (!runner) {
        runner = &target.AddComponent<TweenRunner>();
    }
    return runner->StartTask(Run(from, to, seconds, std::move(onUpdate)));
}

void StopAll(SceneObject& target) {
    if (auto* runner = target.GetComponent<TweenRunner>()) {
        runner->StopAllTasks();
    }
}

}  // namespace platform::Tween
