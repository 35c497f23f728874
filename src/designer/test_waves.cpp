/*
 * Puts a level on the scene's buttons and drawers and moves through the shipped list by reloading
 * the scene. The level number lives with the engine rather than the component, so Step can change
 * it and leave OnCreate of the next scene to bring it into range. LoadLevel also takes levels from
 * elsewhere, and those leave the number alone.
 */
#include "designer/test_waves.h"

#include <algorithm>
#include <string>

#include "core/board.h"
#include "core/game_levels.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/overlay.h"
#include "puzzle/level_hand_off.h"
#include "puzzle/waves_game_controller.h"
#include "shell/game.h"
#include "shell/loading_canvas.h"

namespace {
struct TestWavesStatics {
    std::int32_t level = 0;
};

constexpr float kOverlayFontSize = 36;
}  // namespace

std::int32_t& TestWaves::level() {
    return platform::Engine::Current().Local<TestWavesStatics>().level;
}

void TestWaves::OnCreate() {
    const platform::Ref<GameLevels> levels = Game::GameLevels();
    const std::int32_t amount = levels->WavesLevelsAmount();
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs low <= high.
    // With 5 levels, a step past the end gives 5 and becomes 4; -1 becomes 0.
    level() = std::clamp(level(), 0, std::max(amount - 1, 0));
    if (amount == 0) {
        platform::Log::Warning("TestWaves: the level list is empty, there is no level to show");
        for (const platform::Ref<WaveButton>& button : wavesButtons) {
            button->Object().SetActive(false);
        }
        return;
    }
    LoadLevel(levels->GetWavesLevel(level()));
}

void TestWaves::LoadLevel(const WavesLevel& shown) {
    // Every id is checked before anything is changed, so a refused level leaves the one on screen
    // as it was.
    for (const std::int32_t id : shown.answerIDs) {
        if (id < 0 || static_cast<std::size_t>(id) >= wavesButtons.size()) {
            throw platform::ArgumentOutOfRangeError(
                "The level's answer wave " + std::to_string(id) + " has no button among the " +
                std::to_string(wavesButtons.size()));
        }
    }
    if (auto* controller = GetEngine().FindFirst<WavesGameController>()) {
        controller->ShowLevel(shown);
    }
    HandOutLevel(shown, wavesButtons, *mainWaveDrawer, *correctWaveDrawer);
    for (const platform::Ref<WaveButton>& button : wavesButtons) {
        button->DisableButton();
    }
    // The buttons a player would switch on: two equal answer waves are two buttons.
    const std::vector<bool> correct =
        Board(shown, static_cast<std::int32_t>(wavesButtons.size())).CorrectSeats();
    for (std::size_t i = 0; i < correct.size(); ++i) {
        if (correct[i]) {
            wavesButtons[i]->EnableButton();
        }
    }
    // Stored before the event, so listeners that ask Shown() get this level.
    shownLevel = shown;
    onLevelShown.Raise(shown);
}

void TestWaves::OnUpdate() {
    // With both keys pressed in one frame, right wins.
    if (platform::Input::GetKeyDown(platform::Key::RightArrow)) {
        Step(1);
    } else if (platform::Input::GetKeyDown(platform::Key::LeftArrow)) {
        Step(-1);
    }
}

void TestWaves::Step(std::int32_t by) {
    level() += by;
    GetEngine().LoadScene(Game::LoadingCanvas()->CurrentScene());
}

void TestWaves::OnOverlay() {
    platform::OverlayStyle style;
    style.fontSize = kOverlayFontSize;
    platform::Overlay::Label({20, 20, 300, 300}, "Level: " + std::to_string(level()), style);
}
