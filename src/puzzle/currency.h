#pragma once

#include <cstdint>

#include "platform/event.h"

// The hint-point balance. It keeps no copy: the balance is the player data's hintPoints, so it
// is saved whenever the player data is. Neither operation saves; callers save right after.
class Currency {
  public:
    Currency() = delete;

    static std::int32_t Hints();
    // Raised after every change of the balance made here, on the current engine.
    static platform::Event<>& onHintsAmountChanged();

    // Spends the amount when the balance covers it; otherwise changes nothing and says so.
    static bool ConsumeHints(std::int32_t amount);
    // Adds the amount's absolute value: a negative amount adds too. The balance stops at the
    // largest 32-bit value.
    static void AddHints(std::int32_t amount);

  private:
    static void SetHints(std::int64_t value);
};
