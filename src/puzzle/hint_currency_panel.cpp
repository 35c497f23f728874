/*
 * Writes the balance into a text at start and on each change event; the listener captures this
 * panel directly, so OnDisable has to remove it.
 */
#include "puzzle/hint_currency_panel.h"

#include <string>

#include "puzzle/currency.h"

void HintCurrencyPanel::OnEnable() {
    subscription = Currency::onHintsAmountChanged().Add([this] { ShowBalance(); });
}

void HintCurrencyPanel::OnStart() {
    ShowBalance();
}

void HintCurrencyPanel::OnDisable() {
    Currency::onHintsAmountChanged().Remove(subscription);
}

void HintCurrencyPanel::ShowBalance() {
    hintsAmountText->text = std::to_string(Currency::Hints());
}
