/*
 * Plays the panel's entry and exit as coroutines that start shared scale and fade tasks and space
 * them with waits. The group's interactable switch doubles as the state: both coroutines clear it
 * first, and only the entry sets it again. A started task runs alongside its coroutine, while an
 * awaited one holds it back.
 */
#include "presentation/options_panel.h"

#include "platform/engine.h"
#include "presentation/animations.h"
#include "presentation/with_alpha.h"

namespace UI {

namespace {

namespace Animations = BranticInc::Animations;

using Animations::kHiddenScale;
using Animations::kShownScale;

}  // namespace

void OptionsPanel::OnCreate() {
    canvasGroup = GetComponent<platform::CanvasGroup>();
    background->color = Extensions::WithAlpha(background->color, 0);
    frame->Object().SetLocalScale(kHiddenScale);
    for (const auto& element : scalable) {
        element->Object().SetLocalScale(kHiddenScale);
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
    // Cleared before the first wait, so a FadeOut during the 0.1 s delay is refused.
    canvasGroup->interactable = false;
    StartTask(Animations::FadeGraphic(background, 0, 1, 4));
    co_await platform::WaitSeconds(0.1f);
    StartTask(Animations::LocalScale(&frame->Object(), kHiddenScale, kShownScale, 4));
    for (const auto& element : scalable) {
        StartTask(Animations::LocalScale(&element->Object(), kHiddenScale, kShownScale, 4));
    }
    // The controls work while the scale-ups are still running.
    canvasGroup->interactable = true;
}

platform::Task OptionsPanel::FadeOutTask() {
    canvasGroup->interactable = false;
    // The elements shrink a little faster than the frame that holds them.
    for (const auto& element : scalable) {
        StartTask(Animations::LocalScale(&element->Object(), kShownScale, kHiddenScale, 4.5f));
    }
    StartTask(Animations::LocalScale(&frame->Object(), kShownScale, kHiddenScale, 4));
    // At speed 4 the frame needs about 0.25 s and the elements at 4.5 about 0.22 s, so the
    // background starts fading once they have shrunk.
    co_await platform::WaitSeconds(0.25f);
    // Awaited rather than started, because destroying the object below would end the fade.
    co_await Animations::FadeGraphic(background, 1, 0, 4);
    GetEngine().Destroy(Object());
}

}  // namespace UI
