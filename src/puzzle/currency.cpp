/*
 * Keeps the hint-point balance in the player data and raises an event after each change. Spending
 * and adding both compute the new balance in 64 bits, store it through SetHints and raise the
 * event last, so a listener that reads Hints() gets the new value.
 */
#include "puzzle/currency.h"

#include <algorithm>
#include <limits>

#include "platform/engine.h"
#include "shell/game.h"
#include "shell/user_preferences.h"

namespace {
struct CurrencyState {
    platform::Event<> onHintsAmountChanged;
};
}  // namespace

std::int32_t Currency::Hints() {
    return Game::UserPreferences()->PlayerData().hintPoints;
}

platform::Event<>& Currency::onHintsAmountChanged() {
    return platform::Engine::Current().Local<CurrencyState>().onHintsAmountChanged;
}

bool Currency::ConsumeHints(std::int32_t amount) {
    if (Hints() < amount) {
        return false;
    }
    SetHints(std::int64_t{Hints()} - amount);
    onHintsAmountChanged().Raise();
    return true;
}

void Currency::AddHints(std::int32_t amount) {
    // Widened before the sign flips: -2147483648 has no positive 32-bit counterpart, but becomes
    // 2147483648 here.
    const std::int64_t magnitude = amount < 0 ? -std::int64_t{amount} : std::int64_t{amount};
    SetHints(Hints() + magnitude);
    onHintsAmountChanged().Raise();
}

void Currency::SetHints(std::int64_t value) {
    // A balance at the limit stays there: the reward of a solved level must never fail.
    const std::int64_t kept = std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    Game::UserPreferences()->PlayerData().hintPoints = static_cast<std::int32_t>(kept);
}
