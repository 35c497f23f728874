#include "core/level_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Problems = std::vector<std::string>;

constexpr std::int32_t Buttons = 4;

// Waves 0 and 2 add up to the answer.
WavesLevel PlayableLevel() {
    return {.waves = {Wave{1, 2, 3}, Wave{0, -1, 1}, Wave{2, 2, 2}},
            .answer = Wave{3, 4, 5},
            .answerWavesAmount = 2,
            .answerIDs = {0, 2}};
}

TEST(LevelCheck, PlayableLevelHasNoProblems) {
    EXPECT_EQ(FindLevelProblems(PlayableLevel(), Buttons), Problems());
    EXPECT_EQ(FindLevelProblems(PlayableLevel(), 3), Problems());
}

TEST(LevelCheck, NamesEveryBrokenRule) {
    const struct {
        const char* name;
        std::function<void(WavesLevel&)> damage;
        Problems problems;
    } cases[] = {
        {"short wave",
         [](WavesLevel& l) {
             l.waves[1] = Wave{0, -1};
         },
         {"wave 1 has 2 samples but the answer has 3"}},
        {"long answer wave",
         [](WavesLevel& l) {
             l.waves[0] = Wave{1, 2, 3, 0};
         },
         {"wave 0 has 4 samples but the answer has 3",
          "the waves at answerIDs [0, 2] add up to Wave: [3,4,5,0,] instead of the answer "
          "Wave: [3,4,5,]"}},
        {"ID past the end",
         [](WavesLevel& l) {
             l.answerIDs = {0, 3};
         },
         {"answerIDs[1] is 3, which is no position among the 3 waves"}},
        {"negative ID",
         [](WavesLevel& l) {
             l.answerIDs = {-1, 2};
         },
         {"answerIDs[0] is -1, which is no position among the 3 waves"}},
        {"wrong sum",
         [](WavesLevel& l) {
             l.answerIDs = {0, 1};
         },
         {"the waves at answerIDs [0, 1] add up to Wave: [1,1,4,] instead of the answer "
          "Wave: [3,4,5,]"}},
        {"no answer waves",
         [](WavesLevel& l) { l.answerIDs = {}; },
         {"the waves at answerIDs [] add up to Wave: [0,0,0,] instead of the answer "
          "Wave: [3,4,5,]"}},
        {"one zero in the answer",
         [](WavesLevel& l) {
             l.waves[2] = Wave{2, -2, 2};
             l.answer = Wave{3, 0, 5};
         },
         {"the answer has a zero sample at position 1"}},
        {"zeros of both signs in the answer",
         [](WavesLevel& l) {
             l.waves[2] = Wave{-1, 2, -3};
             l.answer = Wave{-0.0f, 4, 0};
         },
         {"the answer has a zero sample at positions 0, 2"}},
        {"too many waves",
         [](WavesLevel& l) {
             l.waves.push_back(Wave{0, 0, 1});
         },
         {"the level has 4 waves, more than the 3 wave buttons"}},
        {"answer without array",
         [](WavesLevel& l) { l.answer = Wave(); },
         {"the answer has no sample array"}},
        {"answer without array and a short wave",
         [](WavesLevel& l) {
             l.answer = Wave();
             l.waves[1] = Wave{0, 1};
         },
         {"the answer has no sample array", "wave 1 has 2 samples but wave 0 has 3"}},
        {"unused wave without array",
         [](WavesLevel& l) { l.waves[1] = Wave(); },
         {"wave 1 has no sample array"}},
        {"answer wave without array",
         [](WavesLevel& l) { l.waves[2] = Wave(); },
         {"wave 2 has no sample array"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WavesLevel level = PlayableLevel();
        c.damage(level);
        EXPECT_EQ(FindLevelProblems(level, 3), c.problems);
    }
}

TEST(LevelCheck, DefaultLevelIsReportedNotCrashedOn) {
    EXPECT_EQ(FindLevelProblems(WavesLevel{}, Buttons),
              Problems({"the answer has no sample array"}));
}

}  // namespace
