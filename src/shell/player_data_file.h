#pragma once

#include <string>
#include <string_view>

#include "shell/player_data.h"

// The player file's text: one compact JSON object, keys in field order, no whitespace, e.g.
// {"wavesProgress":0,"hintPoints":0,"completedGames":0,"audioEnabled":false,"RODOAccepted":false}
std::string WritePlayerData(const PlayerData& data);

// Reads the keys in any order; unknown keys are ignored and absent ones keep their defaults.
// Throws platform::FormatError for text that is not such an object, a value of the wrong type
// (an integer outside 32 bits, a fraction, a number for a boolean) or nesting deeper than
// MAX_PLAYER_FILE_DEPTH.
PlayerData ReadPlayerData(std::string_view text);

inline constexpr int MAX_PLAYER_FILE_DEPTH = 32;
