#pragma once

#include <string>
#include <string_view>

#include "shell/player_data.h"

// The player file's text: one compact JSON object, keys in field order, no whitespace, e.g.
// {"wavesProgress":0,"hintPoints":0,"completedGames":0,"audioEnabled":false,"RODOAccepted":false}
// and, once one of them is set, the later keys after them:
// "dailySolved":["2027-01-04"],"dailyStreak":1,"bestDailyStreak":1,"hintsBought":0,"replays":0,
// "minutesPlayed":0
std::string WritePlayerData(const PlayerData& data);

// Reads the keys in any order; unknown keys are ignored and absent ones keep their defaults.
// The text is read as a JsonDocument (syntax, repeated keys and nesting are refused there).
// Throws platform::FormatError naming `source` and the place for text that is not such an
// object, a value of the wrong type (an integer outside 32 bits, a fraction, a number for a
// boolean), a negative wavesProgress or a dailySolved entry that is no date.
PlayerData ReadPlayerData(std::string_view text, std::string source);

// What ReadPlayerData reads, and whether the file held audioEnabled: its default, off, is no
// player's choice, so a file without the key leaves the sound as a new player has it.
struct PlayerFileRecord {
    PlayerData data;
    bool holdsAudioEnabled = false;
};
PlayerFileRecord ReadPlayerFile(std::string_view text, std::string source);
