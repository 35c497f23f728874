// Input on which generation would fail or never end is refused, and valid input that comes close
// is not.

#include "generation/generation_guards.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "generation/levels_generator.h"
#include "platform/errors.h"
#include "seeded_generator.h"

namespace {

// RefusesInputThatWouldFailOrNeverEnd both seeds its generator with this value and passes it to
// NothingDrawn, so the two uses have to stay the same.
constexpr std::uint32_t Seed = 11;

// Lets a table row name its expected error type as plain data; Matches turns each value into a
// type test, so a new enumerator needs a branch there.
enum class Failure { ArgumentOutOfRange, Argument, Overflow };

// One row holds the arguments of a GenerateLevel call and the error it must end in. The ranges are
// vectors rather than arrays of two so that a row can hold a range with a single entry.
struct RefusedCase {
    const char* name;
    std::int32_t sections;
    std::int32_t answerWaves;
    std::int32_t allWaves;
    std::vector<float> valuesRange;
    std::vector<std::int32_t> values;
    Failure failure;
    // A fragment is enough: the test looks for it anywhere in the error text.
    const char* message;
    // Refused before the target is drawn.
    bool beforeAnyDraw;
};

// Worked rows: with values 0 … 1 and target 1, two answer waves are 0 and 1, and a distractor from
// [0, 1) can only be 0, which is taken. Targets from [3, 4) are 3, but two values up to 1 reach 2
// at most. Nine values in ten waves give 9^10 = 3486784401 combinations, above 2147483647. From
// 16777216 on, adding 1 to a float no longer changes it, so 16777220 is never reached.
const RefusedCase RefusedCases[] = {
    {"value range of one entry",
     6,
     1,
     3,
     {4},
     {-4, 4},
     Failure::ArgumentOutOfRange,
     "value range needs a low and a high end",
     true},
    {"target range of one entry",
     6,
     1,
     3,
     {-4, 4},
     {4},
     Failure::ArgumentOutOfRange,
     "target range needs a low and a high end",
     true},
    {"fewer waves than answer waves",
     6,
     3,
     2,
     {-4, 4},
     {-4, 4},
     Failure::ArgumentOutOfRange,
     "2 waves cannot hold 3 answer waves",
     true},
    {"negative sections", -1, 1, 1, {-4, 4}, {-4, 4}, Failure::Overflow, "-1 sections", true},
    {"negative answer waves",
     6,
     -1,
     3,
     {-4, 4},
     {-4, 4},
     Failure::Overflow,
     "-1 answer waves",
     true},
    {"target range of 0 alone",
     6,
     1,
     3,
     {-4, 4},
     {0, 1},
     Failure::Argument,
     "gives no whole number but 0",
     true},
    {"empty target range drawing 0",
     6,
     1,
     3,
     {-4, 4},
     {0, -3},
     Failure::Argument,
     "gives no whole number but 0",
     true},
    {"one distractor value, an answer wave",
     1,
     2,
     3,
     {0, 1},
     {1, 2},
     Failure::Argument,
     "no distractor can be drawn",
     false},
    {"two distractor values, both answer waves",
     1,
     2,
     3,
     {0, 2},
     {1, 2},
     Failure::Argument,
     "no distractor can be drawn",
     false},
    {"empty waves, equal to the empty target",
     0,
     0,
     1,
     {-4, 4},
     {-4, 4},
     Failure::Argument,
     "no distractor can be drawn",
     false},
    {"a target that takes 2^40 draws to come without a zero",
     40,
     1,
     1,
     {-4, 4},
     {-1, 1},
     Failure::Argument,
     "A target of 40 sections without a zero sample from [-1, 1) takes about 1.1e+12 draws on "
     "average (each sample is 0 with probability 1/2), more than the 1000000 allowed",
     true},
    {"no combination reaches the target",
     3,
     2,
     2,
     {0, 1},
     {3, 4},
     Failure::ArgumentOutOfRange,
     "No combination of 2 values from 0 … 1 sums to 3",
     false},
    {"no answer waves for a non-zero target",
     3,
     0,
     2,
     {-4, 4},
     {1, 2},
     Failure::ArgumentOutOfRange,
     "No combination of 0 values",
     false},
    {"more combinations than 32 bits",
     2,
     10,
     10,
     {-4, 4},
     {-4, 4},
     Failure::Overflow,
     "more than 2147483647 combinations",
     false},
    {"a value range beyond counting",
     2,
     1,
     1,
     {16777215, 16777220},
     {-4, 4},
     Failure::ArgumentOutOfRange,
     "cannot be counted in steps of 1",
     false},
    {"a distractor bound that is no number",
     0,
     0,
     0,
     {std::numeric_limits<float>::quiet_NaN(), 1},
     {1, 2},
     Failure::Overflow,
     "no 32-bit whole number",
     false},
};

// The cast also accepts classes derived from the expected one, so a match means "this type or a
// more specific one".
bool Matches(Failure failure, const std::exception& error) {
    switch (failure) {
        case Failure::ArgumentOutOfRange:
            return dynamic_cast<const platform::ArgumentOutOfRangeError*>(&error) != nullptr;
        case Failure::Argument:
            return dynamic_cast<const platform::ArgumentError*>(&error) != nullptr;
        case Failure::Overflow:
            return dynamic_cast<const platform::OverflowError*>(&error) != nullptr;
    }
    // Reached only if the value is none of the enumerators; the switch has no default.
    return false;
}

// Both processor searches run the whole table, since a refusal must not depend on which of them
// looks for the combinations.
TEST(GenerationGuardsTest, RefusesInputThatWouldFailOrNeverEnd) {
    for (const SearchMode mode : {SearchMode::Fast, SearchMode::Exhaustive}) {
        for (const RefusedCase& c : RefusedCases) {
            SCOPED_TRACE(c.name);
            SeededGenerator seeded(Seed, mode);
            try {
                seeded.generator.GenerateLevel(c.sections, c.answerWaves, c.allWaves, c.valuesRange,
                                               c.values, seeded.random);
                // Records the failure without leaving the loop, so the remaining rows still run.
                ADD_FAILURE() << "not refused";
            } catch (const std::exception& error) {
                // Catching the base class lets an error of the wrong type be reported with its
                // text instead of ending the test.
                EXPECT_TRUE(Matches(c.failure, error)) << error.what();
                EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                    << error.what();
            }
            // A row with false makes no claim about draws; it does not demand that some took
            // place.
            if (c.beforeAnyDraw) {
                EXPECT_TRUE(seeded.NothingDrawn(Seed));
            }
        }
    }
}

// Ranges that leave a single way out must still generate.
TEST(GenerationGuardsTest, AcceptsInputWithFewWaysOut) {
    struct Case {
        const char* name;
        std::int32_t sections;
        std::int32_t answerWaves;
        std::int32_t allWaves;
        float valuesRange[2];
        std::int32_t values[2];
    };
    // Traced: a sample from [-1, 1) is -1 or 0, so four without a 0 take 16 draws on average.
    // Target 2 from 0 … 2 splits into 0 and 2 or into 1 and 1, which leaves 1 or 0 as the
    // distractor. The range 0.5 to 1 gives answers of 0.5, while its rounded ends give distractors
    // of 0.
    const Case cases[] = {
        {"targets of -1 among 0s", 4, 1, 1, {-4, 4}, {-1, 1}},
        {"one distractor wave left free", 1, 2, 3, {0, 2}, {2, 3}},
        {"empty waves without distractors", 0, 0, 0, {-4, 4}, {0, 1}},
        {"a single distractor value that differs", 1, 2, 3, {0.5f, 1}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several seeds, so that different picks and redraws are met on the way.
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SeededGenerator seeded(seed);
            const WavesLevel level = seeded.generator.GenerateLevel(
                c.sections, c.answerWaves, c.allWaves, c.valuesRange, c.values, seeded.random);
            EXPECT_EQ(level.waves.size(), std::size_t(c.allWaves));
        }
    }
}

// 2^19 draws on average are allowed, 2^20 are not; ranges without 0 never redraw.
TEST(GenerationGuardsTest, TargetDrawsStopAtTheLimit) {
    // Each sample of [-1, 1) is 0 half the time, so the average doubles per section: 2^19 = 524288
    // is below the limit of 1000000, 2^20 = 1048576 above it.
    EXPECT_NO_THROW(CheckTargetCanBeDrawn(19, {-1, 1}));
    EXPECT_THROW(CheckTargetCanBeDrawn(20, {-1, 1}), platform::ArgumentError);
    EXPECT_THROW(CheckTargetCanBeDrawn(20, {0, 2}), platform::ArgumentError);
    // One of the four values -2 … 1 is 0, so the average is (4/3)^sections: about 993000 for 48
    // and 1.32 million for 49.
    EXPECT_NO_THROW(CheckTargetCanBeDrawn(48, {-2, 2}));
    EXPECT_THROW(CheckTargetCanBeDrawn(49, {-2, 2}), platform::ArgumentError);
    EXPECT_NO_THROW(CheckTargetCanBeDrawn(1000, {1, 3}));
    // The high end is exclusive, so this range yields -3 … -1 and no 0.
    EXPECT_NO_THROW(CheckTargetCanBeDrawn(1000, {-3, 0}));
}

// The target is 1 in both sections and one wave at 1 with the rest at 0 reaches it, so eight waves
// are refused for their number and not for want of a combination.
TEST(GenerationGuardsTest, ComputeSearchRefusesMoreAnswerWavesThanARowHolds) {
    SeededGenerator seeded(Seed, SearchMode::Compute);
    seeded.generator.computeShader = CreateCombinationSearchProgram();
    const float range[] = {0, 1};
    const std::int32_t values[] = {1, 2};
    EXPECT_THROW(seeded.generator.GenerateLevel(2, 8, 8, range, values, seeded.random),
                 platform::ArgumentOutOfRangeError);
    // All waves are answer waves here because a distractor from [0, 1) would be all 0, and at most
    // two of the seven answer waves differ from that.
    EXPECT_NO_THROW(seeded.generator.GenerateLevel(2, 7, 7, range, values, seeded.random));
}

}  // namespace
