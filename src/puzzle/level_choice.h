#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/waves_level.h"

// A level from outside the catalogue: a level code's or a calendar day's.
struct OutsideLevel {
    WavesLevel level;
    // The code it was read from; empty for a daily level.
    std::string code;
    // The day of a daily level (core/calendar_day.h).
    std::optional<std::int32_t> day;
    // The scene a level tried from a designers' tool goes back to, solved or left; empty for
    // every other level.
    std::string returnScene = {};
};

// What the next visit of the puzzle scene plays instead of the level at the player's progress:
// a solved level the player picked from the level list, or a level from outside. Per engine; the
// visit takes it, so the visit after goes back to the progress.
namespace LevelChoice {

void ReplayNext(std::int32_t level);
std::optional<std::int32_t> TakeReplay();

// Replaces a replay picked before it, and is replaced by one picked after.
void PlayNext(OutsideLevel level);
std::optional<OutsideLevel> TakeOutsideLevel();

}  // namespace LevelChoice
