#pragma once

#include <cstdint>
#include <optional>

#include "core/waves_level.h"
#include "platform/random.h"

// The generator's arguments for one kind of level, as the game's own level streams use them.
struct LevelRecipe {
    std::int32_t sections;
    std::int32_t waves;
    std::int32_t answers;
    float range[2];
    std::int32_t values[2];
};

// One draw of the generator with `recipe` from `random`.
WavesLevel DrawLevel(const LevelRecipe& recipe, platform::RandomSource& random);

// The level of one draw when it passes the puzzle scene's checks and exactly one set of waves
// solves it, with no easier shifted one; none otherwise.
std::optional<WavesLevel> DrawLevelWithOneAnswer(const LevelRecipe& recipe,
                                                 platform::RandomSource& random);
