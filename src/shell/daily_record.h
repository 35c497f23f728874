#pragma once

#include <cstdint>

#include "shell/player_data.h"

// The daily levels a player has solved, as the player record keeps them.

// Adds `day` to the solved days, once, and sets dailyStreak to the run of days in a row that
// ends at the latest solved day and bestDailyStreak to the longest run, whatever order the days
// came in.
void RecordDailySolved(PlayerData& data, std::int32_t day);

// The streak as it stands on `today`: dailyStreak while its last day is today or yesterday, so
// today's level can still carry it on, else 0.
std::int32_t CurrentDailyStreak(const PlayerData& data, std::int32_t today);

bool IsDailySolved(const PlayerData& data, std::int32_t day);
