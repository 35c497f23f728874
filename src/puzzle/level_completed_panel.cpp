#include "puzzle/level_completed_panel.h"

#include "presentation/animations.h"
#include "shell/game.h"
#include "shell/loading_canvas.h"

namespace UI {

namespace {

using platform::Vec3;
namespace Animations = BranticInc::Animations;

constexpr Vec3 kHidden{0, 0, 0};
constexpr Vec3 kShown{1, 1, 1};
// The logo and the button pop up once the panel is partly visible.
constexpr float kScaleDelaySeconds = 0.25f;

}  // namespace

void LevelCompletedPanel::OnCreate() {
    canvasGroup->alpha = 0;
    logoImage->Object().SetLocalScale(kHidden);
    nextLevelButton->Object().SetLocalScale(kHidden);
}

void LevelCompletedPanel::FadeIn() {
    StartTask(FadeInTask());
}

void LevelCompletedPanel::LoadNextLevel() {
    platform::Ref<::LoadingCanvas> overlay = Game::LoadingCanvas();
    overlay->LoadScene(overlay->CurrentScene());
}

platform::Task LevelCompletedPanel::FadeInTask() {
    StartTask(Animations::FadeCanvasGroup(canvasGroup, 0, 1, 3));
    co_await platform::WaitSeconds(kScaleDelaySeconds);
    StartTask(Animations::LocalScale(&logoImage->Object(), kHidden, kShown, 4));
    StartTask(Animations::LocalScale(&nextLevelButton->Object(), kHidden, kShown, 4));
}

}  // namespace UI
