#pragma once

#include <cstdint>

#include "core/waves_level.h"
#include "generation/level_recipe.h"

// The levels after the shipped list, generated for ever at the top of its ramp. Endless level
// `number` (0 the first) is the same on every machine and compiler: it is drawn from seed
// number × kEndlessSeedsPerLevel, and drawn again from the next seed of its block until it
// passes the level checks and exactly one set of waves solves it, with no easier shifted one.
inline constexpr std::uint32_t kEndlessSeedsPerLevel = 256;

// Throws ArgumentOutOfRangeError for a negative number, InvalidOperationError should a whole
// block of seeds give no level with one answer.
WavesLevel EndlessLevel(std::int32_t number);

// What endless level `number` is drawn with: its recipe and the first seed of its block. Throw
// ArgumentOutOfRangeError for a negative number.
const LevelRecipe& EndlessRecipe(std::int32_t number);
std::uint32_t EndlessSeed(std::int32_t number);
