// Every level the game ships or draws has a short code that reads back as the same level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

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

// The first draw of each of 100,000 endless levels' seed blocks: the levels of their recipes
// before the one-answer test, which costs a hundred times more than the code.
TEST(LevelCodeRoundTrip, DrawsOfTheEndlessRecipes) {
    for (std::int32_t number = 0; number < 100000; ++number) {
        platform::RandomSource random(EndlessSeed(number));
        ExpectRoundTrip(DrawLevel(EndlessRecipe(number), random), 48,
                        "draw of endless level " + std::to_string(number));
    }
}

// The first 100,000 endless levels as the game plays them, on every core. The sanitizers look
// for memory faults, not for other levels, so their ten times slower build takes every tenth
// and leaves the whole run to the optimised build.
TEST(LevelCodeRoundTrip, EndlessLevels) {
    constexpr std::int32_t kLevels = 100000;
#ifdef ZARVELLO_SANITIZED
    constexpr std::int32_t kStep = 10;
#else
    constexpr std::int32_t kStep = 1;
#endif
    const std::int32_t workers =
        static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    // Failures are gathered per worker and reported here, on the test's own thread.
    std::vector<std::vector<std::string>> failures(static_cast<std::size_t>(workers));
    std::vector<std::thread> threads;
    for (std::int32_t w = 0; w < workers; ++w) {
        threads.emplace_back([w, workers, &failures] {
            auto& found = failures[static_cast<std::size_t>(w)];
            for (std::int32_t number = w * kStep; number < kLevels; number += workers * kStep) {
                const WavesLevel level = EndlessLevel(number);
                const std::string code = EncodeLevel(level);
                if (code.size() > 48 || !SameLevelBits(DecodeLevel(code), level)) {
                    found.push_back("endless level " + std::to_string(number) + ": code " + code);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& found : failures) {
        for (const std::string& failure : found) {
            ADD_FAILURE() << failure;
        }
    }
}

}  // namespace
