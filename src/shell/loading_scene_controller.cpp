/*
 * Waits a quarter of a second after the start, then has the loading overlay change to the puzzle
 * scene.
 */
#include "shell/loading_scene_controller.h"

#include "shell/game.h"
#include "shell/loading_canvas.h"
#include "shell/scene_names.h"

void LoadingSceneController::OnStart() {
    StartTask(StartGame());
}

platform::Task LoadingSceneController::StartGame() {
    co_await platform::WaitSeconds(0.25f);
    Game::LoadingCanvas()->LoadScene(Scenes::WAVES_SCENE);
}
