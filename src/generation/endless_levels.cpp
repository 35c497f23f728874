/*
 * Turns a level number into a recipe, by its place in a repeating cycle of six, and a block of 256
 * consecutive seeds, then returns the first level of that block that DrawLevelWithOneAnswer
 * accepts.
 */
#include "generation/endless_levels.h"

#include <array>
#include <string>

#include "platform/errors.h"

namespace {

// The top of the shipped ramp, with an easier level after every few hard ones.
constexpr std::array<LevelRecipe, 6> kCycle{{
    {8, 6, 4, {-3, 3}, {-5, 6}},
    {8, 6, 5, {-3, 3}, {-5, 6}},
    {8, 6, 4, {-3, 3}, {-5, 6}},
    {8, 6, 5, {-3, 3}, {-5, 6}},
    {8, 6, 4, {-3, 3}, {-5, 6}},
    {7, 6, 3, {-3, 3}, {-5, 6}},
}};

void RefuseNegative(std::int32_t number) {
    if (number < 0) {
        throw platform::ArgumentOutOfRangeError("Endless level " + std::to_string(number) +
                                                " does not exist");
    }
}

}  // namespace

const LevelRecipe& EndlessRecipe(std::int32_t number) {
    RefuseNegative(number);
    // Levels 5, 11, 17 and so on get the last, easier entry. Without the check above, the cast
    // would turn -1 into a huge number and still pick an entry.
    return kCycle[static_cast<std::size_t>(number) % kCycle.size()];
}

std::uint32_t EndlessSeed(std::int32_t number) {
    RefuseNegative(number);
    // Unsigned arithmetic: past 2^24 levels the seeds wrap, still the same everywhere.
    return static_cast<std::uint32_t>(number) * kEndlessSeedsPerLevel;
}

WavesLevel EndlessLevel(std::int32_t number) {
    const LevelRecipe& recipe = EndlessRecipe(number);
    const std::uint32_t first = EndlessSeed(number);
    // Compares with != because the end can wrap: level 16777215 starts at seed 4294967040 and ends
    // at 0, where < would try no seed.
    for (std::uint32_t seed = first; seed != first + kEndlessSeedsPerLevel; ++seed) {
        platform::RandomSource random(seed);
        if (auto level = DrawLevelWithOneAnswer(recipe, random)) {
            return std::move(*level);
        }
    }
    throw platform::InvalidOperationError("No seed of endless level " + std::to_string(number) +
                                          " gave a level with one answer");
}
