/*
 * Marks the wave buttons once the level's index is known. It relies on the controller raising
 * onLevelLoaded from OnStart, after the board has its level, so the correct seats can be asked for
 * in the handler.
 */
#include "puzzle/waves_tutorial_manager.h"

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/errors.h"
#include "presentation/screen_button.h"
#include "puzzle/hint_shine.h"
#include "puzzle/wave_button.h"
#include "puzzle/waves_game_controller.h"

namespace {

// Looked up afresh on each call, so no reference is kept; it throws instead of returning null, and
// callers use the result untested.
WavesGameController& SceneController(const platform::Engine& engine) {
    auto* controller = engine.FindFirst<WavesGameController>();
    if (!controller) {
        throw platform::NullReferenceError("WavesTutorialManager needs a WavesGameController");
    }
    return *controller;
}

}  // namespace

void WavesTutorialManager::OnEnable() {
    // Never removed: the manager lives as long as the scene. The guard covers a manager
    // destroyed before its controller.
    SceneController(GetEngine())
        .onLevelLoaded.Add([self = platform::Ref<WavesTutorialManager>(this)](std::int32_t id) {
            if (self) {
                self->OnLevelLoaded(id);
            }
        });
}

void WavesTutorialManager::OnLevelLoaded(std::int32_t levelId) {
    const WavesGameController& controller = SceneController(GetEngine());
    if (levelId != kFirstLevel && levelId != kSixthLevel) {
        return;
    }
    // Checked before any button is touched: with no answer wave, the loop below could block every
    // button.
    if (levelId == kFirstLevel && controller.Level().answerIDs.empty()) {
        throw platform::IndexOutOfRangeError("The first level lists no answer wave");
    }
    const std::vector<bool> correct = controller.Board().CorrectSeats();
    const std::vector<platform::Ref<WaveButton>>& buttons = controller.WavesButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A button beyond the end of correct counts as wrong. With {true, false} and three
        // buttons, the first level highlights button 0 and blocks 1 and 2.
        if (i < correct.size() && correct[i]) {
            Highlight(*buttons[i]);
        } else if (levelId == kFirstLevel) {
            Block(*buttons[i]);
        }
    }
}

void WavesTutorialManager::Highlight(const WaveButton& button) {
    auto* shine = button.Object().GetComponentInChildren<HintShine>(true);
    if (!shine) {
        throw platform::NullReferenceError("Wave button '" + button.Object().Name() +
                                           "' has no HintShine");
    }
    shine->SetEnabled(true);
}

// Acts on the ScreenButton alone: the button's wave, offset and lock on the board stay as they
// are, and nothing in this class undoes the block.
void WavesTutorialManager::Block(const WaveButton& button) {
    auto* screenButton = button.GetComponent<ScreenButton>();
    if (!screenButton) {
        throw platform::NullReferenceError("Wave button '" + button.Object().Name() +
                                           "' has no ScreenButton");
    }
    screenButton->SetInteractable(false);
    screenButton->SetEnabled(false);
}
