#pragma once

#include <string>
#include <string_view>

#include "core/level_check.h"
#include "core/waves_level.h"

// Level codes: a level written as one short line of URL-safe characters (A-Z a-z 0-9 - _), so a
// player can hand it on in a message or an address. The first character is the layout's version
// mark; the rest is the level packed into bits with a CRC-32 at the end, so a mistyped code is
// refused rather than read as another level.
//
// Samples that are all whole numbers are packed in as few bits as their spread needs; any other
// sample makes every sample keep its 32 float bits. The answer is not stored: a level the checks
// allow has an answer that is the sum of its waves at answerIDs, bit for bit, as it has no zero
// sample (so no -0) and no NaN. Reading a code back gives the level bit for bit.

// The version mark that starts every code this game writes.
inline constexpr char kLevelCodeVersion = '1';

// Throws ArgumentError naming the first problem when `level` breaks the checks of `limits`.
std::string EncodeLevel(const WavesLevel& level, const LevelLimits& limits = {});

// Throws platform::FormatError, its message beginning "level code: ", for text that is no code
// this game writes: a character outside the code's, an unknown version mark, a checksum that does
// not match (a mistyped code), a code that ends early or runs on, a level the checks of `limits`
// refuse.
WavesLevel DecodeLevel(std::string_view code, const LevelLimits& limits = {});
