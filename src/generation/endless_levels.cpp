/*
 * Turns a level number into a recipe and a block of seeds, then generates a level from one seed
 * after another until one passes HasOneAnswer. The result depends on nothing but the number, so
 * changing the recipes, the block size or the order of draws in the generator changes the levels
 * players get for the same numbers.
 */
#include "generation/endless_levels.h"

#include <array>
#include <string>

#include "core/level_check.h"
#include "core/level_solver.h"
#include "generation/levels_generator.h"
#include "platform/errors.h"
#include "platform/random.h"

namespace {

struct Recipe {
    std::int32_t sections;
    std::int32_t waves;
    std::int32_t answers;
    float range[2];
    std::int32_t values[2];
};

// The top of the shipped ramp, with an easier level after every few hard ones.
constexpr std::array<Recipe, 6> kCycle{{
    {8, 6, 4, {-3, 3}, {-5, 6}},
    {8, 6, 5, {-3, 3}, {-5, 6}},
    {8, 6, 4, {-3, 3}, {-5, 6}},
    {8, 6, 5, {-3, 3}, {-5, 6}},
    {8, 6, 4, {-3, 3}, {-5, 6}},
    {7, 6, 3, {-3, 3}, {-5, 6}},
}};

// The puzzle scene's limits are the checks' defaults.
bool HasOneAnswer(const WavesLevel& level) {
    const LevelLimits limits;
    // The solver runs only on a level that has passed the first check.
    return FindLevelProblems(level, limits).empty() &&
           FindSolutionProblems(SolveLevel(level, limits)).empty();
}

}  // namespace

WavesLevel EndlessLevel(std::int32_t number) {
    if (number < 0) {
        throw platform::ArgumentOutOfRangeError("Endless level " + std::to_string(number) +
                                                " does not exist");
    }
    // Level 5 takes the last, easier recipe and level 6 starts the cycle again.
    const Recipe& recipe = kCycle[static_cast<std::size_t>(number) % kCycle.size()];
    const LevelsGenerator generator;
    // Unsigned arithmetic: past 2^24 levels the seeds wrap, still the same everywhere.
    const std::uint32_t first = static_cast<std::uint32_t>(number) * kEndlessSeedsPerLevel;
    // Level 2 tries seeds 512 to 767. The test is != because the end of the highest block wraps to
    // 0, where < would skip the loop.
    for (std::uint32_t seed = first; seed != first + kEndlessSeedsPerLevel; ++seed) {
        // A fresh source per attempt, so no attempt depends on the draws of a rejected one.
        platform::RandomSource random(seed);
        // The generator takes the answer count before the total, the reverse of the order in
        // Recipe.
        WavesLevel level = generator.GenerateLevel(recipe.sections, recipe.answers, recipe.waves,
                                                   recipe.range, recipe.values, random);
        if (HasOneAnswer(level)) {
            return level;
        }
    }
    throw platform::InvalidOperationError("No seed of endless level " + std::to_string(number) +
                                          " gave a level with one answer");
}
