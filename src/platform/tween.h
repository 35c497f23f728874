#pragma once

#include <functional>

#include "platform/scene.h"
#include "platform/task.h"

// Value tweens: one float eased from a start to an end value over a time in scaled seconds,
// reported once per frame. A tween belongs to its target object: it runs as a frame task there,
// so it ends when the object is destroyed or deactivated, and StopAll ends all of them at once.
namespace platform::Tween {

// The quadratic ease in-out of normalised time t in [0, 1]: 2t² before the middle,
// 1 − 2(1 − t)² from it on.
float QuadInOut(float t);

// Starts a tween on the target. From the next frame on, onUpdate gets
// from + (to − from) × QuadInOut(elapsed / seconds) once per frame, elapsed counting the scaled
// frame deltas; in the frame the time is up it gets exactly `to`, and the tween ends. A time of
// 0 or less ends on the next frame with `to`.
TaskHandle Value(SceneObject& target, float from, float to, float seconds,
                 std::function<void(float)> onUpdate);

// Ends every tween running on the target; their callbacks are not called again.
void StopAll(SceneObject& target);

}  // namespace platform::Tween
