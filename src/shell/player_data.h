#pragma once

#include <cstdint>
#include <limits>
#include <vector>

// All of the player's progress and settings: the one record kept between runs. The fields are in
// the order of the keys in the player file.
struct PlayerData {
    // Index of the next level to play: the number of levels solved so far.
    std::int32_t wavesProgress = 0;
    std::int32_t hintPoints = 0;
    // Level completions in total, for the interstitial pacing.
    std::int32_t completedGames = 0;
    // The last state given to the sound switch, applied again at start-up.
    bool audioEnabled = false;
    // The player has accepted the privacy consent.
    bool RODOAccepted = false;

    // Kept after the five above, and written only once one of them is set, so a file that never
    // had them reads and writes as before, and an older reader passes over them.
    // Days (core/calendar_day.h) whose daily level was solved, in the order they were solved.
    std::vector<std::int32_t> dailySolved{};
    // Daily levels solved day after day up to the last solved day, and the longest such run.
    std::int32_t dailyStreak = 0;
    std::int32_t bestDailyStreak = 0;
    std::int32_t hintsBought = 0;
    // Solved levels played again.
    std::int32_t replays = 0;
    // Whole minutes the game has run.
    std::int32_t minutesPlayed = 0;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

// A count of the record at its limit stays there, so the file never holds what its reader
// refuses.
inline void CountUp(std::int32_t& count) {
    if (count < std::numeric_limits<std::int32_t>::max()) {
        count += 1;
    }
}
