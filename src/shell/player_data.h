#pragma once

#include <cstdint>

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

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};
