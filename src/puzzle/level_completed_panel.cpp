/*
 * Brings the panel in with two overlapping animations, and hands the button's press to LeaveLevel,
 * which picks the scene to load.
 */
#include "puzzle/level_completed_panel.h"

#include "platform/engine.h"
#include "presentation/animations.h"
#include "puzzle/puzzle_reload.h"
#include "puzzle/waves_game_controller.h"

namespace UI {

namespace {

namespace Animations = BranticInc::Animations;

using Animations::kHiddenScale;
using Animations::kShownScale;
// The logo and the button pop up once the panel is partly visible.
constexpr float kScaleDelaySeconds = 0.25f;

}  // namespace

void LevelCompletedPanel::OnCreate() {
    canvasGroup->alpha = 0;
    // The tasks leave the logo and the button alone until the delay is over, so without this both
    // would stand at full size while the panel fades in.
    logoImage->Object().SetLocalScale(kHiddenScale);
    nextLevelButton->Object().SetLocalScale(kHiddenScale);
}

void LevelCompletedPanel::FadeIn() {
    StartTask(FadeInTask());
}

void LevelCompletedPanel::LoadNextLevel() {
    LeaveLevel(GetEngine().FindFirst<WavesGameController>());
}

platform::Task LevelCompletedPanel::FadeInTask() {
    // Started rather than awaited, so the delay below counts from the start of the fade and not
    // from its end.
    StartTask(Animations::FadeCanvasGroup(canvasGroup, 0, 1, 3));
    co_await platform::WaitSeconds(kScaleDelaySeconds);
    StartTask(Animations::LocalScale(&logoImage->Object(), kHiddenScale, kShownScale, 4));
    StartTask(Animations::LocalScale(&nextLevelButton->Object(), kHiddenScale, kShownScale, 4));
}

}  // namespace UI
