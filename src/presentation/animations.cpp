/*
 * Each public function packs its target and end values into a lambda and hands it to Progress, the
 * one coroutine here. Progress turns frame time into a 0 to 1 fraction, and the lambda maps that
 * to a scale or an alpha. Nothing is shared between tasks, so two on one target both write it.
 */
#include "presentation/animations.h"

#include <algorithm>
#include <utility>

#include "platform/time.h"
#include "presentation/with_alpha.h"

namespace BranticInc::Animations {

namespace {

using platform::Task;
using platform::Vec3;

// Exact at both ends, so a finished animation lands on `to` whatever the rounding.
float Lerp(float from, float to, float t) {
    return t >= 1 ? to : from + (to - from) * t;
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t)};
}

// The loop all animations share; apply(t) sets the value at progress t.
template <class Apply>
Task Progress(float timeScale, Apply apply) {
    // At timeScale 4 with 0.1 s frames the values applied are 0, 0.4 and 0.8, then 1 in the same
    // frame as 0.8.
    float progress = 0;
    while (true) {
        apply(std::clamp(progress, 0.0f, 1.0f));
        progress += platform::Time::DeltaTime() * timeScale;
        if (progress >= 1) {
            apply(1.0f);
            co_return;
        }
        co_await platform::NextFrame();
    }
}

}  // namespace

Task detail::FadeColour(std::function<platform::Rgba&()> colour, float from, float to,
                        float timeScale) {
    return Progress(timeScale, [colour = std::move(colour), from, to](float t) {
        // Asking the accessor each time avoids holding a reference to the colour across frames.
        platform::Rgba& current = colour();
        current = Extensions::WithAlpha(current, Lerp(from, to, t));
    });
}

Task LocalScale(platform::Ref<platform::SceneObject> transform, Vec3 from, Vec3 to,
                float timeScale) {
    return Progress(
        timeScale, [transform, from, to](float t) { transform->SetLocalScale(Lerp(from, to, t)); });
}

Task FadeCanvasGroup(platform::Ref<platform::CanvasGroup> canvasGroup, float from, float to,
                     float timeScale) {
    return Progress(timeScale,
                    [canvasGroup, from, to](float t) { canvasGroup->alpha = Lerp(from, to, t); });
}

}  // namespace BranticInc::Animations
