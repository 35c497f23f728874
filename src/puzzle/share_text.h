#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "puzzle/level_choice.h"

// What a player shares after a daily or code level: the game, the day or the code, the time taken
// and the hints used, one to a line, and nothing of the answer. `message` gives the text of a
// language key ("daily_level_label", "code_level_label", "share_time", "share_hints").
//   Zarvello: Daily level 2027-01-04
//   Time: 1:05
//   Hints used: 2
std::string ShareText(const OutsideLevel& level, std::int32_t hintsUsed, float seconds,
                      const std::function<std::string(std::string_view key)>& message);

// Whole seconds as "m:ss", or "h:mm:ss" from an hour on; negative time counts as 0.
std::string ClockText(float seconds);
