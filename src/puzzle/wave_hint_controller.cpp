#include "puzzle/wave_hint_controller.h"

#include <cstddef>
#include <vector>

#include "platform/engine.h"
#include "puzzle/currency.h"
#include "puzzle/wave_button.h"
#include "puzzle/waves_game_controller.h"
#include "shell/game.h"
#include "shell/user_preferences.h"

void WaveHintController::OnCreate() {
    gameController = GetEngine().FindFirst<WavesGameController>();
}

bool WaveHintController::RequestHint(const WavesLevel&) {
    // Decided before paying: a hint that would change nothing costs nothing.
    if (!ChooseHint().button || !Currency::ConsumeHints(HINT_PRICE)) {
        return false;
    }
    CountUp(Game::UserPreferences()->PlayerData().hintsBought);
    // The spent points are on disk before the hint shows; if the disk fails, the hint is still
    // given and the balance in memory is what the next good save writes.
    Game::UserPreferences()->TrySave("The bought hint");
    ApplyHint();
    return true;
}

void WaveHintController::ApplyHint() {
    const Hint hint = ChooseHint();
    if (!hint.button) {
        return;
    }
    if (hint.reveal) {
        hint.button->UnlockByClue();
    } else {
        hint.button->DisabledByClue();
    }
}

bool WaveHintController::HasHint() const {
    return gameController && !gameController->LevelCompleted() && ChooseHint().button;
}

WaveHintController::Hint WaveHintController::ChooseHint() const {
    if (!gameController) {
        return {};
    }
    const std::vector<platform::Ref<WaveButton>>& buttons = gameController->WavesButtons();
    const Board& board = gameController->Board();
    const std::vector<bool> correct = board.CorrectSeats();
    // The first button of each kind, in position order; the board seats button i on seat i,
    // once the controller is set up.
    WaveButton* toReveal = nullptr;
    WaveButton* toConfirm = nullptr;
    WaveButton* toRemove = nullptr;
    for (std::size_t i = 0; i < correct.size() && i < buttons.size(); ++i) {
        WaveButton& button = *buttons[i];
        if (correct[i] && !button.ClueUsed() && !button.IsOn()) {
            toReveal = toReveal ? toReveal : &button;
        } else if (correct[i] && button.IsOn() && !button.ClueUsed()) {
            toConfirm = toConfirm ? toConfirm : &button;
        } else if (!correct[i] && button.IsOn()) {
            // A wrong button that is on, locked or not.
            toRemove = toRemove ? toRemove : &button;
        }
    }
    if (toReveal || toConfirm) {
        return {toReveal ? toReveal : toConfirm, true};
    }
    return {toRemove, false};
}
