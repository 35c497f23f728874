#include "puzzle/wave_hint_controller.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine.h"
#include "puzzle/currency.h"
#include "puzzle/wave_button.h"
#include "puzzle/waves_game_controller.h"
#include "shell/game.h"
#include "shell/user_preferences.h"

namespace {

// Which buttons hold the answer's waves: for each distinct answer wave, as many of the buttons
// showing it as the answer holds it, settled ones first, so a copy the player chose counts.
std::vector<bool> CorrectButtons(const WavesLevel& level,
                                 const std::vector<platform::Ref<WaveButton>>& buttons) {
    const auto waveOf = [&level](const WaveButton& button) -> const Wave* {
        const std::int32_t id = button.WaveID();
        return id >= 0 && static_cast<std::size_t>(id) < level.waves.size() ? &level.waves[id]
                                                                            : nullptr;
    };
    const auto rank = [](const WaveButton& button) {
        if (button.ClueUsed()) {
            return button.IsOn() ? 0 : 3;
        }
        return button.IsOn() ? 1 : 2;
    };
    std::vector<bool> correct(buttons.size(), false);
    std::vector<const Wave*> counted;
    for (const std::int32_t id : level.answerIDs) {
        if (id < 0 || static_cast<std::size_t>(id) >= level.waves.size()) {
            continue;
        }
        const Wave& wave = level.waves[id];
        if (std::any_of(counted.begin(), counted.end(),
                        [&wave](const Wave* seen) { return seen->Equals(wave); })) {
            continue;
        }
        counted.push_back(&wave);
        const auto copies = std::count_if(
            level.answerIDs.begin(), level.answerIDs.end(), [&level, &wave](std::int32_t other) {
                return other >= 0 && static_cast<std::size_t>(other) < level.waves.size() &&
                       level.waves[other].Equals(wave);
            });
        std::vector<std::size_t> holders;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Wave* shown = waveOf(*buttons[i]);
            if (shown && shown->Equals(wave)) {
                holders.push_back(i);
            }
        }
        std::stable_sort(holders.begin(), holders.end(), [&](std::size_t a, std::size_t b) {
            return rank(*buttons[a]) < rank(*buttons[b]);
        });
        for (std::size_t k = 0; k < holders.size() && static_cast<std::ptrdiff_t>(k) < copies;
             ++k) {
            correct[holders[k]] = true;
        }
    }
    return correct;
}

}  // namespace

void WaveHintController::OnCreate() {
    gameController = GetEngine().FindFirst<WavesGameController>();
}

bool WaveHintController::RequestHint(const WavesLevel& level) {
    currentLevel = level;
    // Decided before paying: a hint that would change nothing costs nothing.
    if (!ChooseHint(level).button || !Currency::ConsumeHints(HINT_PRICE)) {
        return false;
    }
    // The spent points are on disk before the hint shows; if the disk fails, the hint is still
    // given and the balance in memory is what the next good save writes.
    Game::UserPreferences()->TrySave("The bought hint");
    ApplyHint();
    return true;
}

void WaveHintController::ApplyHint() {
    const Hint hint = ChooseHint(currentLevel);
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
    return gameController && !gameController->LevelCompleted() &&
           ChooseHint(gameController->Level()).button;
}

WaveHintController::Hint WaveHintController::ChooseHint(const WavesLevel& level) const {
    if (!gameController) {
        return {};
    }
    const std::vector<platform::Ref<WaveButton>>& buttons = gameController->WavesButtons();
    const std::vector<bool> correct = CorrectButtons(level, buttons);
    // The first button of each kind, in position order.
    WaveButton* toReveal = nullptr;
    WaveButton* toConfirm = nullptr;
    WaveButton* toRemove = nullptr;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        WaveButton& button = *buttons[i];
        if (correct[i] && !button.ClueUsed() && !button.IsOn()) {
            toReveal = toReveal ? toReveal : &button;
        } else if (correct[i] && button.IsOn() && (!button.ClueUsed() || button.Offset() != 0)) {
            // A locked wave the offset control moved off its place is settled again.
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
