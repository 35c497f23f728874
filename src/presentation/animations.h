#pragma once

#include <concepts>
#include <functional>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/task.h"
#include "platform/ui.h"

// Reusable frame tasks for panels and controls. Each returns a task that is not yet running: the
// caller starts it on one of its own components, so it ends with that component's object, and
// may await it.
//
// Every task shares one loop. Progress starts at 0; each frame it applies the value at the
// progress (clamped to 0…1), then adds the scaled frame delta × timeScale; once progress
// reaches 1 it applies `to` exactly and ends in that same frame. So the first frame shows
// `from`, and a task lasts about 1 / timeScale seconds; a timeScale of 0 holds `from` for ever.
// A target destroyed while the task runs fails it with NullReferenceError.
namespace BranticInc::Animations {

// The scales a panel element pops up from and to.
inline constexpr platform::Vec3 kHiddenScale{0, 0, 0};
inline constexpr platform::Vec3 kShownScale{1, 1, 1};

// Any UI element with a colour, such as an Image or a Text.
template <class G>
concept UiGraphic = std::derived_from<G, platform::Component> && requires(G& graphic) {
    { graphic.color } -> std::same_as<platform::Rgba&>;
};

namespace detail {
// The fade of FadeGraphic over whatever colour the accessor reaches.
platform::Task FadeColour(std::function<platform::Rgba&()> colour, float from, float to,
                          float timeScale);
}  // namespace detail

// The object's local scale, component-wise from `from` to `to`.
platform::Task LocalScale(platform::Ref<platform::SceneObject> transform, platform::Vec3 from,
                          platform::Vec3 to, float timeScale);

// The graphic's alpha. Red, green and blue are read afresh every frame, so changes made to them
// meanwhile are kept.
template <UiGraphic G>
platform::Task FadeGraphic(platform::Ref<G> graphic, float from, float to, float timeScale) {
    return detail::FadeColour([graphic]() -> platform::Rgba& { return graphic->color; }, from, to,
                              timeScale);
}

// The group's alpha; its interactable switch is left alone.
platform::Task FadeCanvasGroup(platform::Ref<platform::CanvasGroup> canvasGroup, float from,
                               float to, float timeScale);

}  // namespace BranticInc::Animations
