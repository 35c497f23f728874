/*
 * Decides whether the hint button can be pressed, from the balance and from what the hint
 * controller could do. It looks up its neighbours at creation and listens for balance and wave
 * changes only while enabled. Each event ends in UpdateInteractable, which works the answer out
 * afresh and keeps no state.
 */
#include "puzzle/hint_button.h"

#include "platform/engine.h"
#include "puzzle/currency.h"
#include "puzzle/wave_hint_controller.h"
#include "puzzle/waves_game_controller.h"

void HintButton::OnCreate() {
    hintButton = GetComponent<platform::Button>();
    hints = GetEngine().FindFirst<WaveHintController>();
    gameController = GetEngine().FindFirst<WavesGameController>();
    if (gameController) {
        // The level may be taken after this hook; its waves are on the buttons by then.
        gameController->onLevelLoaded.Add([self = platform::Ref<HintButton>(*this)](std::int32_t) {
            // This listener is not removed in OnDisable, so it checks that the button still
            // exists.
            if (self) {
                self->UpdateInteractable();
            }
        });
    }
    UpdateInteractable();
}

void HintButton::OnEnable() {
    subscription = Currency::onHintsAmountChanged().Add([this] { UpdateInteractable(); });
    if (gameController) {
        wavesSubscription = gameController->onWavesChanged.Add([this] { UpdateInteractable(); });
    }
    UpdateInteractable();
}

void HintButton::OnDisable() {
    Currency::onHintsAmountChanged().Remove(subscription);
    if (gameController) {
        gameController->onWavesChanged.Remove(wavesSubscription);
    }
}

void HintButton::UpdateInteractable() {
    const bool affordable = Currency::Hints() >= WaveHintController::HINT_PRICE;
    // Without a hint controller in the scene, the price alone decides.
    hintButton->interactable = affordable && (!hints || hints->HasHint());
}
