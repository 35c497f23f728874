/*
 * Lists, as readable sentences, the reasons why a level can't be played, and returns an empty list
 * for a playable one. The tests take a level and LevelLimits to FindLevelProblems and compare the
 * whole result, so wording, number and order of the problems all matter. One group damages a good
 * level in one way at a time; another uses levels that add up or are empty but break a limit of
 * the scene. Missing arrays and bad IDs must be reported rather than crash the check.
 */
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
    EXPECT_EQ(FindLevelProblems(PlayableLevel(), {.maxWaves = Buttons}), Problems());
    // Three waves for three buttons is the limit itself, which still passes.
    EXPECT_EQ(FindLevelProblems(PlayableLevel(), {.maxWaves = 3}), Problems());
}

TEST(LevelCheck, NamesEveryBrokenRule) {
    const struct {
        const char* name;
        std::function<void(WavesLevel&)> damage;
        Problems problems;
    } cases[] = {
        {"short wave",
         [](WavesLevel& l) {
             // Wave 1 is not part of the answer, yet its length is checked. The sum of waves 0 and
             // 2 stays right, so nothing else is reported.
             l.waves[1] = Wave{0, -1};
         },
         {"wave 1 has 2 samples but the answer has 3"}},
        {"long answer wave",
         [](WavesLevel& l) {
             // One change, two problems: the sum takes the longer length, {1, 2, 3, 0} + {2, 2, 2}
             // = {3, 4, 5, 0}, with the missing sample adding nothing.
             l.waves[0] = Wave{1, 2, 3, 0};
         },
         {"wave 0 has 4 samples but the answer has 3",
          "the waves at answerIDs [0, 2] add up to Wave: [3,4,5,0,] instead of the answer "
          "Wave: [3,4,5,]"}},
        {"ID past the end",
         [](WavesLevel& l) {
             // Three waves have positions 0 to 2. With an ID outside them, the sum is not reported
             // on as well.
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
             // {1, 2, 3} + {0, -1, 1} gives {1, 1, 4}.
             l.answerIDs = {0, 1};
         },
         {"the waves at answerIDs [0, 1] add up to Wave: [1,1,4,] instead of the answer "
          "Wave: [3,4,5,]"}},
        {"a wave named twice that the level holds once",
         [](WavesLevel& l) {
             // Adding wave 2 twice does give {4, 4, 4}, so the sum alone would pass. A player has
             // only one button for it, though.
             l.answer = Wave{4, 4, 4};
             l.answerIDs = {2, 2};
         },
         {"answerIDs [2, 2] name a wave more often than the level holds it, so no set of "
          "buttons adds up to the answer"}},
        {"a wave named twice that the level holds twice",
         [](WavesLevel& l) {
             // Wave 1 now equals wave 2, so two buttons can supply the wave that the IDs name
             // twice. Equal samples are enough; the IDs need not name both positions.
             l.waves[1] = Wave{2, 2, 2};
             l.answer = Wave{4, 4, 4};
             l.answerIDs = {2, 2};
         },
         {}},
        {"no answer waves",
         [](WavesLevel& l) { l.answerIDs = {}; },
         {"the waves at answerIDs [] add up to Wave: [0,0,0,] instead of the answer "
          "Wave: [3,4,5,]"}},
        {"one zero in the answer",
         [](WavesLevel& l) {
             // Wave and answer change together so that {1, 2, 3} + {2, -2, 2} = {3, 0, 5} still
             // holds and the zero is the only problem.
             l.waves[2] = Wave{2, -2, 2};
             l.answer = Wave{3, 0, 5};
         },
         {"the answer has a zero sample at position 1"}},
        {"zeros of both signs in the answer",
         [](WavesLevel& l) {
             // The sum is {0, 4, 0}. Its first 0 equals the answer's -0, so no wrong sum is
             // reported, but both signs count as a zero sample.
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
             // With no answer to measure against, wave 0 sets the length that the others must
             // have.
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
        // Each case damages a fresh level, since the damage is done in place and would otherwise
        // add up from case to case.
        WavesLevel level = PlayableLevel();
        c.damage(level);
        EXPECT_EQ(FindLevelProblems(level, {.maxWaves = 3}), c.problems);
    }
}

// An empty level has neither waves nor an answer array, and the two problems come in that order.
TEST(LevelCheck, DefaultLevelIsReportedNotCrashedOn) {
    EXPECT_EQ(FindLevelProblems(WavesLevel{}, {.maxWaves = Buttons}),
              Problems({"the level has no waves", "the answer has no sample array"}));
}

// What the puzzle scene cannot play although the level adds up: targets its clamped sum never
// reaches, levels with nothing to show, and more sections than its play area draws.
TEST(LevelCheck, RefusesWhatTheSceneCannotPlay) {
    // The limits left at their defaults clamp to -5 to 5. A target of exactly 5 or -5 can be
    // reached, and sums are compared after clamping: 4 + 3 = 7 counts as 5, and -1 - 6 = -7 as -5.
    // Wave(0) has an array of no samples, which is a different problem from Wave(), which has no
    // array.
    const struct {
        const char* name;
        WavesLevel level;
        LevelLimits limits;
        Problems problems;
    } cases[] = {
        {"target above the bounds",
         {.waves = {Wave{6, 7, -9}}, .answer = Wave{6, 7, -9}, .answerIDs = {0}},
         {},
         {"the answer has samples outside -5 to 5, the bounds the sum is clamped to, so no "
          "player can reach it (positions 0, 1, 2)"}},
        {"target on the bounds",
         {.waves = {Wave{5, -5}}, .answer = Wave{5, -5}, .answerIDs = {0}},
         {},
         {}},
        {"a sum clamped onto the bounds, as play clamps it",
         {.waves = {Wave{4, -1}, Wave{3, -6}}, .answer = Wave{5, -5}, .answerIDs = {0, 1}},
         {},
         {}},
        {"bounds of another scene",
         {.waves = {Wave{5, -1}}, .answer = Wave{5, -1}, .answerIDs = {0}},
         {.minSample = -2.5f, .maxSample = 2.5f},
         {"the answer has samples outside -2.5 to 2.5, the bounds the sum is clamped to, so no "
          "player can reach it (position 0)"}},
        {"no waves",
         {.waves = {}, .answer = Wave{1, 2}, .answerIDs = {}},
         {},
         {"the level has no waves",
          "the waves at answerIDs [] add up to Wave: [0,0,] instead of the answer Wave: [1,2,]"}},
        {"no samples",
         {.waves = {Wave(0)}, .answer = Wave(0), .answerIDs = {0}},
         {},
         {"the answer has no samples"}},
        {"more samples than the play area draws",
         {.waves = {Wave{1, 2, 3}}, .answer = Wave{1, 2, 3}, .answerIDs = {0}},
         {.maxSamples = 2},
         {"the answer has 3 samples, more than the 2 the play area draws"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindLevelProblems(c.level, c.limits), c.problems);
    }
}

}  // namespace
