/*
 * Tests LevelsGenerator from its parts up to whole levels: value ranges, the pick of a combination
 * that sums to a target, complete levels and the draw of distinct positions. Many checks give two
 * generators, or a generator and a bare RandomSource, the same seed and expect equal results. They
 * therefore depend on the number and order of random draws as much as on the values, and an extra
 * draw anywhere shifts what follows. PickCases feeds the searches for a single target, LevelCases
 * the level tests, and the exhaustive search is the yardstick for the compute search.
 */
#include "generation/levels_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/extensions.h"
#include "core/level_check.h"
#include "generation/combination_enumeration.h"
#include "generation/combination_kernel.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "seeded_generator.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

TEST(GenerateRangeTest, CountsUpInStepsOfOneWhileNotAboveMax) {
    struct Case {
        float min;
        float max;
        std::vector<float> values;
    };
    // The upper end is included only when counting from min lands on it: from -1.5 the values are
    // -1.5, -0.5 and 0.5, and the next, 1.5, exceeds 1. A reversed range or a NaN end gives an
    // empty list. The last case ends at 2^24 - 1, where adding one is still exact.
    const Case cases[] = {
        {-2, 2, {-2, -1, 0, 1, 2}},
        {-1.5f, 1, {-1.5f, -0.5f, 0.5f}},
        {-4, 4, {-4, -3, -2, -1, 0, 1, 2, 3, 4}},
        {0, 0, {0}},
        {0.5f, 0.75f, {0.5f}},
        {1, 0, {}},
        {NaN, 1, {}},
        {0, NaN, {}},
        {16777214, 16777215, {16777214, 16777215}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelsGenerator::GenerateRange(c.min, c.max), c.values) << c.min << " " << c.max;
    }
}

// Above 2^24 a float cannot hold every whole number: 16777216 + 1 rounds back to 16777216, so
// counting to 16777218 would never get there. The same holds for -Infinity + 1 and 1e30 + 1, which
// leave the value unchanged. Such ranges must throw instead of looping for ever.
TEST(GenerateRangeTest, RefusesRangesWhereAddingOneStopsCounting) {
    for (const auto& [min, max] : {std::pair{16777215.0f, 16777218.0f}, std::pair{-Infinity, 0.0f},
                                   std::pair{1e30f, Infinity}}) {
        EXPECT_THROW(LevelsGenerator::GenerateRange(min, max), platform::ArgumentOutOfRangeError)
            << min << " " << max;
    }
}

// A search picks, with one draw in [0, count), the candidate at that position of the
// enumeration's order.
struct PickCase {
    float range[2];
    std::int32_t waves;
    float target;
    // Listed in the enumeration's order, with the last component changing fastest, because the
    // test uses the drawn number as an index into this list.
    std::vector<std::vector<float>> candidates;
};

const PickCase PickCases[] = {
    {{-1, 1}, 2, 1, {{0, 1}, {1, 0}}}, {{-1, 1}, 2, 2, {{1, 1}}},
    {{0, 2}, 3, 6, {{2, 2, 2}}},       {{0, 2}, 3, 1, {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}},
    {{-4, 4}, 1, -3, {{-3}}},          {{-1.5f, 1}, 2, -2, {{-1.5f, -0.5f}, {-0.5f, -1.5f}}},
};

TEST(RandomValueCombinationsTest, ProcessorSearchesPickTheDrawnCandidateInEnumerationOrder) {
    for (const SearchMode mode : {SearchMode::Fast, SearchMode::Exhaustive}) {
        for (const PickCase& c : PickCases) {
            std::set<std::vector<float>> picked;
            for (std::uint32_t seed = 1; seed <= 16; ++seed) {
                SeededGenerator seeded(seed, mode);
                // Starts from the same seed as the generator under test, so it predicts the draw
                // that the search will make.
                platform::RandomSource reference(seed);
                const std::int32_t draw =
                    reference.Range(0, static_cast<std::int32_t>(c.candidates.size()));
                ASSERT_EQ(seeded.generator.RandomValueCombinationsCPU(c.waves, c.range, c.target,
                                                                      seeded.random),
                          c.candidates[static_cast<std::size_t>(draw)])
                    << "target " << c.target << " seed " << seed;
                // Comparing the next number of both streams shows that the search used up as much
                // randomness as the one reference draw. A surplus draw would leave the pick right
                // but change everything generated after it.
                EXPECT_EQ(seeded.random.Range(0, 1 << 30), reference.Range(0, 1 << 30))
                    << "one draw per pick";
                picked.insert(c.candidates[static_cast<std::size_t>(draw)]);
            }
            // Guards the test itself: the 16 seeds must between them reach each candidate, or some
            // positions would go untested.
            EXPECT_EQ(picked.size(), c.candidates.size()) << "every candidate can be picked";
        }
    }
}

// Checks only that the pick is a valid candidate; the test of big searches below also compares
// which one is picked.
TEST(RandomValueCombinationsTest, ComputeSearchPicksOneOfTheCandidates) {
    for (const PickCase& c : PickCases) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SeededGenerator seeded(seed, SearchMode::Compute);
            seeded.generator.computeShader = CreateCombinationSearchProgram();
            const std::vector<float> pick =
                seeded.generator.RandomValueCombinations(c.waves, c.range, c.target, seeded.random);
            EXPECT_NE(std::find(c.candidates.begin(), c.candidates.end(), pick), c.candidates.end())
                << "target " << c.target;
        }
    }
}

// Searches big enough that the found rows are put in order on several threads at once, and one
// where more than a fifth of the combinations match.
struct BigSearchCase {
    std::int32_t waves;
    std::vector<float> range;
    float target;
};

TEST(RandomValueCombinationsTest, BigComputeSearchesPickWhatTheExhaustiveSearchPicks) {
    // The first two cases span 9^7 = 4,782,969 and 11^6 = 1,771,561 combinations. The third is the
    // dense one: 10 of the 32 rows of five zeros and ones sum to 2, above a fifth of 32, which is
    // 6.4.
    const BigSearchCase cases[] = {{7, {-4, 4}, 1}, {6, {-5, 5}, -3}, {5, {0, 1}, 2}};
    for (const BigSearchCase& c : cases) {
        const auto program = CreateCombinationSearchProgram();
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SeededGenerator exhaustive(seed, SearchMode::Exhaustive);
            SeededGenerator compute(seed, SearchMode::Compute);
            compute.generator.computeShader = program;
            // Each side has its own random source with the same seed, so equal picks need the same
            // number of candidates in the same order, not just the same set.
            EXPECT_EQ(compute.generator.RandomValueCombinations(c.waves, c.range, c.target,
                                                                compute.random),
                      exhaustive.generator.RandomValueCombinationsCPU(c.waves, c.range, c.target,
                                                                      exhaustive.random))
                << c.waves << " waves, target " << c.target << ", seed " << seed;
        }
    }
}

// Separates two failures: no program set at all gives NullReferenceError, while a program that
// lacks the search kernel gives ArgumentError.
TEST(RandomValueCombinationsTest, ComputeSearchNeedsAProgramWithTheKernel) {
    SeededGenerator seeded(1, SearchMode::Compute);
    const float range[] = {-4, 4};
    EXPECT_THROW(seeded.generator.RandomValueCombinations(2, range, 1, seeded.random),
                 platform::NullReferenceError);
    seeded.generator.computeShader = platform::CreateCpuComputeProgram({});
    EXPECT_THROW(seeded.generator.RandomValueCombinations(2, range, 1, seeded.random),
                 platform::ArgumentError);
}

// Arguments of one GenerateLevel call. valuesRange bounds the samples of the answer waves, counted
// in steps of one from its low end. values bounds the target's samples and excludes its upper end,
// so {1, 2} allows only 1.
struct LevelCase {
    std::int32_t sections;
    std::int32_t answerWaves;
    std::int32_t allWaves;
    float valuesRange[2];
    std::int32_t values[2];
};

// Includes the edges: a single answer wave, a level with no distractors (5 of 5 waves), a single
// section, and ranges that start on a half.
const LevelCase LevelCases[] = {
    {6, 1, 3, {-4, 4}, {-4, 4}},  // the creation tool's defaults
    // Halves: only an even number of them sums to whole numbers.
    {5, 4, 6, {-2.5f, 2.5f}, {-4, 4}},
    {4, 2, 2, {-4, 4}, {-6, 7}},
    {3, 4, 6, {-1, 1}, {1, 2}},
    {2, 5, 5, {-4, 4}, {-4, 4}},
    {1, 2, 3, {0, 2}, {2, 3}},
    {6, 2, 5, {-1.5f, 1.5f}, {-1, 1}},
};

std::string Describe(const LevelCase& c) {
    return std::to_string(c.sections) + " sections, " + std::to_string(c.answerWaves) + " of " +
           std::to_string(c.allWaves) + " waves";
}

bool Contains(const std::vector<float>& list, float value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A scene wide enough for every level of the case.
LevelLimits LimitsOf(const LevelCase& c) {
    // The target's samples stay below values[1], so taking it as maxSample leaves them within the
    // limits.
    return {.maxWaves = c.allWaves,
            .minSample = static_cast<float>(c.values[0]),
            .maxSample = static_cast<float>(c.values[1]),
            .maxSamples = c.sections};
}

TEST(GenerateLevelTest, BuildsPlayableLevelsFromTheirRanges) {
    for (const LevelCase& c : LevelCases) {
        SCOPED_TRACE(Describe(c));
        const std::vector<float> answerValues =
            LevelsGenerator::GenerateRange(c.valuesRange[0], c.valuesRange[1]);
        // Distractors are whole numbers from the rounded range, upper end excluded. In the default
        // rounding mode nearbyint takes halves to the even neighbour, so -2.5 … 2.5 becomes -2 … 2
        // and allows -2, -1, 0 and 1.
        const auto low = static_cast<float>(std::nearbyint(c.valuesRange[0]));
        const auto high = static_cast<float>(std::nearbyint(c.valuesRange[1]));
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            SeededGenerator seeded(seed);
            const WavesLevel level = seeded.generator.GenerateLevel(
                c.sections, c.answerWaves, c.allWaves, c.valuesRange, c.values, seeded.random);

            EXPECT_EQ(FindLevelProblems(level, LimitsOf(c)), std::vector<std::string>{});
            // Asserted, not just expected, because the loops below index the waves by the answer
            // IDs.
            ASSERT_EQ(level.waves.size(), static_cast<std::size_t>(c.allWaves));
            ASSERT_EQ(level.answerIDs.size(), static_cast<std::size_t>(c.answerWaves));
            EXPECT_EQ(level.answerWavesAmount, c.answerWaves);
            EXPECT_EQ(level.answer.Length(), c.sections);
            for (const float sample : level.answer.Points()) {
                // A target sample must also differ from zero, although a range such as -4 … 4
                // contains it: targets with zeros are drawn again.
                EXPECT_TRUE(sample >= c.values[0] && sample < c.values[1] && sample != 0) << sample;
            }
            for (std::size_t i = 0; i < level.waves.size(); ++i) {
                const Wave& wave = level.waves[i];
                // Tells answers by value and not by position. Equal answer waves share the ID of
                // the first, so the second copy's own position is not in answerIDs and would be
                // mistaken for a distractor.
                const bool isAnswer = std::any_of(
                    level.answerIDs.begin(), level.answerIDs.end(),
                    [&](std::int32_t id) { return wave.Equals(level.waves[std::size_t(id)]); });
                for (const float sample : wave.Points()) {
                    if (isAnswer) {
                        EXPECT_TRUE(Contains(answerValues, sample)) << sample;
                    } else {
                        EXPECT_TRUE(sample == std::floor(sample) && sample >= low && sample < high)
                            << "distractor sample " << sample;
                    }
                }
                // A distractor equal to the target would solve the level on its own.
                EXPECT_TRUE(isAnswer || !wave.Equals(level.answer)) << "distractor " << i;
            }
        }
    }
}

TEST(GenerateLevelTest, FastAndExhaustiveSearchesGiveTheSameLevels) {
    for (const LevelCase& c : LevelCases) {
        SCOPED_TRACE(Describe(c));
        // Shared by both modes, so the search mode is the only difference between the two runs.
        const auto generate = [&](LevelsGenerator& generator, platform::RandomSource& random) {
            return generator.GenerateLevel(c.sections, c.answerWaves, c.allWaves, c.valuesRange,
                                           c.values, random);
        };
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            // Same seed, different search. The picks come in the middle of the level's draws, so a
            // different candidate order or number of draws would usually also show in the
            // distractors and the shuffle.
            const WavesLevel a = WithGenerator(seed, SearchMode::Fast, generate);
            const WavesLevel b = WithGenerator(seed, SearchMode::Exhaustive, generate);
            ASSERT_EQ(a.waves.size(), b.waves.size());
            for (std::size_t i = 0; i < a.waves.size(); ++i) {
                EXPECT_EQ(a.waves[i].Points(), b.waves[i].Points());
            }
            EXPECT_EQ(a.answer.Points(), b.answer.Points());
            EXPECT_EQ(a.answerIDs, b.answerIDs);
        }
    }
}

// Each level's targets searched in one pass give the exhaustive search's levels, level after
// level of one generator, which keeps what it found.
TEST(GenerateLevelTest, ComputeSearchBuildsPlayableLevels) {
    for (const LevelCase& c : LevelCases) {
        SCOPED_TRACE(Describe(c));
        SeededGenerator seeded(3, SearchMode::Compute);
        seeded.generator.computeShader = CreateCombinationSearchProgram();
        SeededGenerator exhaustive(3, SearchMode::Exhaustive);
        // The random sources are not reset between rounds, so the two generators must stay in step
        // over three levels, including when the compute one reuses earlier finds.
        for (int round = 0; round < 3; ++round) {
            const WavesLevel level = seeded.generator.GenerateLevel(
                c.sections, c.answerWaves, c.allWaves, c.valuesRange, c.values, seeded.random);
            EXPECT_EQ(FindLevelProblems(level, LimitsOf(c)), std::vector<std::string>{});
            const WavesLevel expected = exhaustive.generator.GenerateLevel(
                c.sections, c.answerWaves, c.allWaves, c.valuesRange, c.values, exhaustive.random);
            ASSERT_EQ(level.waves.size(), expected.waves.size());
            for (std::size_t i = 0; i < level.waves.size(); ++i) {
                EXPECT_EQ(level.waves[i].Points(), expected.waves[i].Points());
            }
            EXPECT_EQ(level.answerIDs, expected.answerIDs);
        }
    }
}

// Replays a level's draws with the shared primitives alone, in the order target, one pick per
// section, distractors, shuffle.
TEST(GenerateLevelTest, DrawsTargetThenPicksThenDistractorsThenShuffle) {
    const LevelCase c{5, 3, 6, {-2, 2}, {-3, 3}};
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        SeededGenerator seeded(seed);
        const WavesLevel level = seeded.generator.GenerateLevel(
            c.sections, c.answerWaves, c.allWaves, c.valuesRange, c.values, seeded.random);

        platform::RandomSource replay(seed);
        Wave target;
        // A target with any zero sample is thrown away whole and drawn again, and each rejected
        // try uses up random numbers that the replay must use up too.
        do {
            target = Wave::RandomWave(c.sections, {c.values[0], c.values[1]}, replay);
        } while (target.Zeros() > 0);
        const std::vector<float> values = LevelsGenerator::GenerateRange(-2, 2);
        // Reserves the first answerWaves places with placeholders. They are overwritten once the
        // columns are complete, and distractors are appended behind them.
        std::vector<Wave> waves(static_cast<std::size_t>(c.answerWaves), Wave(0));
        std::vector<std::vector<float>> columns(static_cast<std::size_t>(c.answerWaves));
        for (std::int32_t i = 0; i < c.sections; ++i) {
            const std::vector<std::int32_t> matches =
                MatchingCombinations(values, c.answerWaves, target[i]);
            // One pick settles one section for all the answer waves: component j becomes the next
            // sample of wave j. The match list cannot be empty here, since three values of -2 … 2
            // reach every whole sum from -6 to 6 and the target lies within -3 … 2.
            const std::vector<float> pick =
                CombinationAt(values, c.answerWaves,
                              matches[std::size_t(replay.Range(0, std::int32_t(matches.size())))]);
            for (std::size_t j = 0; j < pick.size(); ++j) {
                columns[j].push_back(pick[j]);
            }
        }
        for (std::size_t j = 0; j < columns.size(); ++j) {
            waves[j] = Wave(columns[j]);
        }
        for (std::int32_t d = c.answerWaves; d < c.allWaves; ++d) {
            Wave distractor;
            do {
                distractor = Wave::RandomWave(c.sections, {-2, 2}, replay);
            } while (distractor.Equals(target) ||
                     std::any_of(waves.begin(), waves.begin() + c.answerWaves,
                                 [&](const Wave& w) { return distractor.Equals(w); }));
            waves.push_back(distractor);
        }
        // Must come last: up to here the answers hold the first places, and the distractor check
        // above relies on that.
        Extensions::Shuffle(waves, replay);

        EXPECT_TRUE(level.answer.Equals(target));
        ASSERT_EQ(level.waves.size(), waves.size());
        for (std::size_t i = 0; i < waves.size(); ++i) {
            EXPECT_TRUE(level.waves[i].Equals(waves[i])) << "seed " << seed << " wave " << i;
        }
    }
}

TEST(GenerateLevelTest, EqualAnswerWavesShareThePositionOfTheFirst) {
    // The only pair of values from [0.5] summing to 1 is (0.5, 0.5); distractors are [0].
    SeededGenerator seeded(5);
    // Only 0.5 is in the range, as the next step, 1.5, exceeds 1. The values {1, 2} fix the target
    // at 1, so the outcome differs between seeds only in the shuffle.
    const float range[] = {0.5f, 1};
    const std::int32_t values[] = {1, 2};
    const WavesLevel level = seeded.generator.GenerateLevel(1, 2, 3, range, values, seeded.random);
    std::int32_t first = 0;
    // Finds the first copy wherever the shuffle put it. The loop has no bound of its own and ends
    // because the level contains an answer wave.
    while (!level.waves[std::size_t(first)].Equals(Wave{0.5f})) {
        ++first;
    }
    // Both IDs name the first copy, although the second one stands at another position.
    EXPECT_EQ(level.answerIDs, (std::vector<std::int32_t>{first, first}));
}

// With one component the only combination that sums to a sample is the sample itself, so the
// answer wave repeats the target. As the single wave of the level it stays at position 0 through
// the shuffle.
TEST(GenerateLevelTest, OneAnswerWaveIsTheTarget) {
    SeededGenerator seeded(9);
    const float range[] = {-4, 4};
    const std::int32_t values[] = {-4, 4};
    const WavesLevel level = seeded.generator.GenerateLevel(6, 1, 1, range, values, seeded.random);
    EXPECT_TRUE(level.waves[0].Equals(level.answer));
    EXPECT_EQ(level.answerIDs, std::vector<std::int32_t>{0});
}

TEST(RandomIndexTest, DrawsDistinctPositionsOfTheArray) {
    platform::RandomSource random(2);
    // All nine elements are equal, so the test can only pass on distinct positions, not on
    // distinct contents.
    const std::vector<char> array(9);
    for (std::int32_t count = 0; count <= 9; ++count) {
        const std::vector<std::int32_t> drawn = LevelsGenerator::RandomIndex(array, count, random);
        ASSERT_EQ(drawn.size(), std::size_t(count));
        // A set drops repeats, so an unchanged size means that no position was drawn twice. At
        // count 9 the draw must be a full permutation.
        EXPECT_EQ(std::set<std::int32_t>(drawn.begin(), drawn.end()).size(), std::size_t(count));
        for (const std::int32_t position : drawn) {
            EXPECT_TRUE(position >= 0 && position < 9) << position;
        }
    }
    // Ten distinct positions cannot come from nine elements, so this throws, whereas a negative
    // count is treated like zero.
    EXPECT_THROW(LevelsGenerator::RandomIndex(array, 10, random),
                 platform::ArgumentOutOfRangeError);
    EXPECT_TRUE(LevelsGenerator::RandomIndex(array, -1, random).empty());
}

}  // namespace
