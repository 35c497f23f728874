#include "puzzle/hint_button.h"

#include "puzzle/currency.h"
#include "puzzle/wave_hint_controller.h"

void HintButton::OnCreate() {
    hintButton = GetComponent<platform::Button>();
    UpdateInteractable();
}

void HintButton::OnEnable() {
    subscription = Currency::onHintsAmountChanged().Add([this] { UpdateInteractable(); });
}

void HintButton::OnDisable() {
    Currency::onHintsAmountChanged().Remove(subscription);
}

void HintButton::UpdateInteractable() {
    hintButton->interactable = Currency::Hints() >= WaveHintController::HINT_PRICE;
}
