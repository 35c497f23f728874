#pragma once

#include <cstdint>

#include "core/waves_level.h"
#include "generation/level_recipe.h"

// The level of a calendar day (core/calendar_day.h), the same on every machine and compiler. It
// comes from the endless levels' generator, seeded with the words kDailyStream, the day and an
// attempt 0, 1, ... (a stream apart from the endless levels' one-word seeds), drawn until it
// passes the checks and one set of waves solves it with no easier shifted one. Mondays are the
// easiest and Sundays the hardest.
inline constexpr std::uint32_t kDailyStream = 0x4461794Cu;
inline constexpr std::uint32_t kDailyAttempts = 256;

// The recipe of the day's weekday.
const LevelRecipe& DailyRecipe(std::int32_t day);

// Throws InvalidOperationError should every attempt give a level without one answer.
WavesLevel DailyLevel(std::int32_t day);
