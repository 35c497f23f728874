// The counting search against the enumeration it replaces.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "generation/combination_counter.h"
#include "generation/combination_enumeration.h"
#include "generation/levels_generator.h"
#include "platform/errors.h"
#include "platform/float_text.h"
#include "seeded_generator.h"

namespace {

struct ValueCase {
    float low;
    float high;
    std::int32_t components;
};

std::string Describe(const ValueCase& c) {
    return platform::FloatToText(c.low) + " … " + platform::FloatToText(c.high) + ", " +
           std::to_string(c.components) + " components";
}

// Both searches, compared on every rank of every target from below the smallest sum to above
// the largest in quarter steps: unreachable sums, the extreme sums, targets off the values' grid.
// Each combination sums to exactly one of those targets, so the counts must add up to n^A.
TEST(CombinationCounterTest, AgreesWithTheEnumerationOnEveryRankOfEveryTarget) {
    // {3, 3.5, 0} has no components: its one combination is the empty one, with sum 0. {0, 0, 5}
    // has a single value and so a single combination of five.
    const ValueCase cases[] = {
        {0, 0, 1},  {0, 0, 5},      {-1, 1, 1},   {-1, 1, 2},       {0, 2, 3},
        {-4, 4, 1}, {-4, 4, 2},     {-4, 4, 4},   {-2.5f, 2.5f, 3}, {-1.5f, 1, 2},
        {1, 5, 5},  {-0.25f, 2, 4}, {3, 3.5f, 0}, {-3, 1, 5},       {-8, 8, 3},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        const std::vector<float> values = LevelsGenerator::GenerateRange(c.low, c.high);
        const auto counter = CombinationCounter::Create(values, c.components);
        ASSERT_TRUE(counter.has_value());

        // The values ascend, so the extreme sums repeat the first or the last one: -4 to 4 with
        // two components gives -8 and 8, and the targets run from -9.5 to 9.5.
        const float lowest = static_cast<float>(c.components) * values.front();
        const float highest = static_cast<float>(c.components) * values.back();
        std::int64_t total = 0;
        // Quarters are exact in binary, so adding them up does not drift and the loop meets every
        // sum exactly.
        for (float target = lowest - 1.5f; target <= highest + 1.5f; target += 0.25f) {
            SCOPED_TRACE("target " + platform::FloatToText(target));
            const std::vector<std::int32_t> matches =
                MatchingCombinations(values, c.components, target);
            ASSERT_EQ(counter->Count(target), static_cast<std::int32_t>(matches.size()));
            total += counter->Count(target);
            // Rank r must be the r-th match of the enumeration, not just some match: a random rank
            // then picks the same combination in either search.
            for (std::size_t rank = 0; rank < matches.size(); ++rank) {
                ASSERT_EQ(counter->Unrank(target, static_cast<std::int32_t>(rank)),
                          CombinationAt(values, c.components, matches[rank]))
                    << "rank " << rank;
            }
            // The first rank past the end. For a target that no sum reaches the count is 0, so
            // even rank 0 must throw.
            EXPECT_THROW(counter->Unrank(target, counter->Count(target)),
                         platform::ArgumentOutOfRangeError);
        }
        // Catches a combination counted under two targets or under none; for nine values and four
        // components the total is 9^4 = 6561.
        EXPECT_EQ(total, CombinationDigits(values.size(), c.components).Total());
    }
}

TEST(CombinationCounterTest, MatchesNoCombinationForTargetsNoSumCanEqual) {
    const std::vector<float> values = LevelsGenerator::GenerateRange(-4, 4);
    const auto counter = CombinationCounter::Create(values, 3);
    ASSERT_TRUE(counter.has_value());
    // NaN equals nothing, 1e-30 is close to the sum 0 without being it, and -12.000001 lies one
    // float step below the smallest sum, 3 × -4 = -12. A counter that rounded the target to its
    // grid would accept some of these.
    for (const float target :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e-30f,
          1e30f, 0.5f, -12.000001f}) {
        EXPECT_EQ(counter->Count(target), 0) << target;
        EXPECT_TRUE(MatchingCombinations(values, 3, target).empty()) << target;
    }
    // The two zeros compare equal but differ in their bits, so the sign must not affect the count.
    EXPECT_EQ(counter->Count(-0.0f), counter->Count(0.0f));
}

// Value lists on which float sums may round, so that counting exact sums could disagree with the
// enumeration, are left to the enumeration.
TEST(CombinationCounterTest, RefusesValueListsWhoseFloatSumsMightRound) {
    struct Case {
        const char* name;
        std::vector<float> values;
        std::int32_t components;
        bool countable;
    };
    // A float holds whole numbers exactly up to 2^24 = 16777216. Eight times 2097151 is 16777208
    // and passes, while eight times 2097152 reaches the limit and is refused. On the grid of
    // 2^-11, a sum past 8192 can need 25 bits, one more than a float has. The list 0, 1, 3 is
    // refused for its gap, although its sums are exact.
    const Case cases[] = {
        {"whole numbers", LevelsGenerator::GenerateRange(-4, 4), 7, true},
        {"halves", LevelsGenerator::GenerateRange(-2.5f, 2.5f), 7, true},
        {"largest exact sums", LevelsGenerator::GenerateRange(2097150, 2097151), 8, true},
        {"sums reaching 2^24", LevelsGenerator::GenerateRange(2097150, 2097152), 8, false},
        {"values off every small grid", LevelsGenerator::GenerateRange(0.1f, 3), 2, false},
        {"sums on a grid finer than 24 bits hold",
         LevelsGenerator::GenerateRange(4096.00048828125f, 4097), 2, false},
        {"not consecutive", {0, 1, 3}, 2, false},
        {"empty", {}, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombinationCounter::Create(c.values, c.components).has_value(), c.countable)
            << c.name;
    }
}

// Where sums round, the fast mode falls back to the enumeration and gives its results, which
// counting exact sums would not.
TEST(CombinationCounterTest, FastModeFallsBackWhereFloatSumsRound) {
    const float range[] = {16777212, 16777215};
    const std::vector<float> values = LevelsGenerator::GenerateRange(range[0], range[1]);
    // The order of the additions matters. 16777212 + 16777213 is 33554425, which rounds to
    // 33554424; adding 16777215 gives 50331639, which rounds to 50331640.
    const float target = (values[0] + values[1]) + values[3];
    const std::int32_t exact = [&] {
        std::int32_t count = 0;
        for (float a : values) {
            for (float b : values) {
                for (float c : values) {
                    // Doubles hold these sums exactly, so this counts true sums: 12 of the 64
                    // triples make 50331640.
                    count += static_cast<double>(a) + b + c == static_cast<double>(target);
                }
            }
        }
        return count;
    }();
    // Guards the test itself: if rounding did not change the number of matches, the comparison
    // below could not tell a fallback from exact counting.
    ASSERT_NE(MatchingCombinations(values, 3, target).size(), static_cast<std::size_t>(exact));

    const auto pick = [&](LevelsGenerator& generator, platform::RandomSource& random) {
        return generator.RandomValueCombinationsCPU(3, range, target, random);
    };
    // Each seed starts both modes from the same random state, and several seeds reach different
    // picks.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        EXPECT_EQ(WithGenerator(seed, SearchMode::Fast, pick),
                  WithGenerator(seed, SearchMode::Exhaustive, pick));
    }
}

TEST(CombinationDigitsTest, RefusesMoreCombinationsThanThirtyTwoBitsCanIndex) {
    // 2^30 fits a signed 32-bit integer, whose largest value is 2^31 - 1; one more component is
    // one too many.
    EXPECT_EQ(CombinationDigits(2, 30).Total(), 1 << 30);
    // The largest square that fits: 46340 squared is 2147395600, while 46341 squared is already
    // past 2147483647.
    EXPECT_EQ(CombinationDigits(46340, 2).Total(), 46340 * 46340);
    EXPECT_THROW(CombinationDigits(2, 31), platform::OverflowError);
    EXPECT_THROW(CombinationDigits(9, 10), platform::OverflowError);
    EXPECT_THROW(CombinationDigits(9, -1), platform::ArgumentOutOfRangeError);
    // No components leave one combination, the empty one, even when there are no values.
    EXPECT_EQ(CombinationDigits(0, 0).Total(), 1);
    // The limit is on the total and not on the number of components: 1^1000 is still 1.
    EXPECT_EQ(CombinationDigits(1, 1000).Total(), 1);
}

}  // namespace
