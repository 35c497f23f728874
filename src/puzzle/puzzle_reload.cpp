/*
 * Starts the puzzle's next visit through the loading canvas, once whatever that visit should play
 * has been stored.
 */
#include "puzzle/puzzle_reload.h"

#include "core/game_levels.h"
#include "platform/object.h"
#include "puzzle/level_choice.h"
#include "puzzle/waves_game_controller.h"
#include "shell/game.h"
#include "shell/loading_canvas.h"
#include "shell/scene_names.h"

void ReloadPuzzle(platform::Button* pressed) {
    if (pressed) {
        pressed->interactable = false;
    }
    Game::LoadingCanvas()->LoadScene(Scenes::WAVES_SCENE);
}

void RestartLevel(const WavesGameController& game, platform::Button* pressed) {
    // The visit on screen has already taken its choice, so a restart must store it again. For an
    // ordinary level nothing is stored, and the reload goes by the progress.
    if (game.Outside()) {
        LevelChoice::PlayNext(*game.Outside());
    } else if (game.Replaying()) {
        LevelChoice::ReplayNext(game.LevelIndex());
    }
    ReloadPuzzle(pressed);
}

void LeaveLevel(const WavesGameController* game, platform::Button* pressed) {
    if (!game || !game->Outside() || game->Outside()->returnScene.empty()) {
        ReloadPuzzle(pressed);
        return;
    }
    if (pressed) {
        pressed->interactable = false;
    }
    Game::LoadingCanvas()->LoadScene(game->Outside()->returnScene);
}

void PlayEndlessLevels(platform::Button* pressed) {
    // Comes before the reload, so that a throw leaves the scene and the pressed button as they
    // were.
    Game::GameLevels()->StartEndlessLevels();
    ReloadPuzzle(pressed);
}
