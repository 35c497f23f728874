#include "presentation/options_panel.h"

#include "platform/engine.h"
#include "presentation/animations.h"
#include "presentation/with_alpha.h"

namespace UI {

namespace {

using platform::Vec3;
namespace Animations = BranticInc::Animations;

constexpr Vec3 kHidden{0, 0, 0};
constexpr Vec3 kShown{1, 1, 1};

}  // namespace

void OptionsPanel::OnCreate() {
    canvasGroup = GetComponent<platform::CanvasGroup>();
    background->color = Extensions::WithAlpha(background->color, 0);
    frame->Object().SetLocalScale(kHidden);
    for (const auto& element : scalable) {
        element->Object().SetLocalScale(kHidden);
    }
}

void OptionsPanel::FadeIn() {
    StartTask(FadeInTask());
}

void OptionsPanel::FadeOut() {
    if (!canvasGroup->interactable) {
        return;
    }
    StartTask(FadeOutTask());
}

platform::Task OptionsPanel::FadeInTask() {
    canvasGroup->interactable = false;
    StartTask(Animations::FadeGraphic(background, 0, 1, 4));
    co_await platform::WaitSeconds(0.1f);
    StartTask(Animations::LocalScale(&frame->Object(), kHidden, kShown, 4));
    for (const auto& element : scalable) {
        StartTask(Animations::LocalScale(&element->Object(), kHidden, kShown, 4));
    }
    // The controls work while the scale-ups are still running.
    canvasGroup->interactable = true;
}

platform::Task OptionsPanel::FadeOutTask() {
    canvasGroup->interactable = false;
    // The elements shrink a little faster than the frame that holds them.
    for (const auto& element : scalable) {
        StartTask(Animations::LocalScale(&element->Object(), kShown, kHidden, 4.5f));
    }
    StartTask(Animations::LocalScale(&frame->Object(), kShown, kHidden, 4));
    co_await platform::WaitSeconds(0.25f);
    co_await Animations::FadeGraphic(background, 1, 0, 4);
    GetEngine().Destroy(Object());
}

}  // namespace UI
