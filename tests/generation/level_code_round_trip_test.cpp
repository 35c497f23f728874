// Every level the game ships or draws has a short code that reads back as the same level.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/level_code.h"
#include "core/level_file.h"
#include "generation/endless_levels.h"
#include "level_bits.h"

namespace {

void ExpectRoundTrip(const WavesLevel& level, std::size_t longest, const std::string& name) {
    const std::string code = EncodeLevel(level);
    if (code.size() > longest || !SameLevelBits(DecodeLevel(code), level)) {
        ADD_FAILURE() << name << ": code " << code << " (" << code.size() << " characters)";
    }
}

TEST(LevelCodeRoundTrip, EveryShippedLevelInAFewDozenCharacters) {
    const WavesLevels shipped = ReadLevelFile(ZARVELLO_ASSETS_DIR "/levels.json");
    ASSERT_FALSE(shipped.levels.empty());
    for (std::size_t i = 0; i < shipped.levels.size(); ++i) {
        ExpectRoundTrip(shipped.levels[i], 48, "shipped level " + std::to_string(i));
    }
}

TEST(LevelCodeRoundTrip, EndlessLevels) {
    for (std::int32_t number = 0; number < 200; ++number) {
        ExpectRoundTrip(EndlessLevel(number), 48, "endless level " + std::to_string(number));
    }
}

// The first draw of each of 100,000 endless levels' seed blocks: the levels of their recipes
// before the one-answer test, which costs a hundred times more than the code.
TEST(LevelCodeRoundTrip, DrawsOfTheEndlessRecipes) {
    for (std::int32_t number = 0; number < 100000; ++number) {
        platform::RandomSource random(EndlessSeed(number));
        ExpectRoundTrip(DrawLevel(EndlessRecipe(number), random), 48,
                        "draw of endless level " + std::to_string(number));
    }
}

}  // namespace
