#include "puzzle/wave_hint_controller.h"

#include <algorithm>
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

void WaveHintController::RequestHint(const WavesLevel& level) {
    currentLevel = level;
    if (!Currency::ConsumeHints(HINT_PRICE)) {
        return;
    }
    // The spent points are on disk before the hint shows.
    Game::UserPreferences()->Save();
    ApplyHint();
}

void WaveHintController::ApplyHint() {
    const std::vector<std::int32_t>& answerIDs = currentLevel.answerIDs;
    // The first button of each kind, in position order.
    WaveButton* toReveal = nullptr;
    WaveButton* toConfirm = nullptr;
    WaveButton* toRemove = nullptr;
    for (const platform::Ref<WaveButton>& ref : gameController->WavesButtons()) {
        WaveButton& button = *ref;
        const bool correct =
            std::find(answerIDs.begin(), answerIDs.end(), button.WaveID()) != answerIDs.end();
        if (correct && !button.ClueUsed() && !button.IsOn() && !toReveal) {
            toReveal = &button;
        } else if (correct && !button.ClueUsed() && button.IsOn() && !toConfirm) {
            toConfirm = &button;
        } else if (!correct && button.IsOn() && !toRemove) {
            // A wrong button that is on, locked or not.
            toRemove = &button;
        }
    }
    if (toReveal) {
        toReveal->UnlockByClue();
    } else if (toConfirm) {
        toConfirm->UnlockByClue();
    } else if (toRemove) {
        toRemove->DisabledByClue();
    }
}
