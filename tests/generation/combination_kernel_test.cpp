/*
 * Checks the program-run combination searches against the plain enumeration, which serves as the
 * reference. CandidateRows turns MatchingCombinations and CombinationAt into padded rows. The
 * appending search, FindCombinationRows, is compared after sorting, while
 * FindCombinationRowsInOrder is compared position by position. An all-zero row looks like an
 * unused output slot, so the helpers and the choice of targets treat that row separately. The
 * remaining tests build OrderedCombinationRows by hand and try arguments that must be refused.
 */
#include "generation/combination_kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "generation/combination_enumeration.h"
#include "generation/levels_generator.h"
#include "platform/errors.h"
#include "platform/float_text.h"

namespace {

// A row holding -0.0 also counts as zero, because the comparison is by value and not by bits.
bool IsZero(const CombinationRow& row) {
    return std::all_of(row.begin(), row.end(), [](float value) { return value == 0; });
}

// Selects what CandidateRows is compared with: Sorted keeps the all-zero row, Enumeration drops
// it, as the in-order search does.
enum class InOrder { Sorted, Enumeration };

// The enumeration's candidates as zero-padded rows, sorted, or in the enumeration's order without
// the all-zero row.
std::vector<CombinationRow> CandidateRows(const std::vector<float>& values, std::int32_t components,
                                          float target, InOrder order = InOrder::Sorted) {
    std::vector<CombinationRow> rows;
    for (const std::int32_t index : MatchingCombinations(values, components, target)) {
        // Value initialisation supplies the zero padding: the copy below fills only the first
        // `components` entries, and whole rows are compared later.
        CombinationRow row{};
        const std::vector<float> combination = CombinationAt(values, components, index);
        std::copy(combination.begin(), combination.end(), row.begin());
        if (order == InOrder::Sorted || !IsZero(row)) {
            rows.push_back(row);
        }
    }
    if (order == InOrder::Sorted) {
        std::sort(rows.begin(), rows.end());
    }
    return rows;
}

// Drops all-zero rows and sorts the rest, so the order of appending does not matter. A genuine
// all-zero match is dropped too, so comparing the result with sorted candidates works only for
// targets that (0, 0, …) does not reach.
std::vector<CombinationRow> FoundRows(const std::vector<CombinationRow>& output) {
    std::vector<CombinationRow> found;
    std::copy_if(output.begin(), output.end(), std::back_inserter(found),
                 [](const CombinationRow& row) { return !IsZero(row); });
    std::sort(found.begin(), found.end());
    return found;
}

// Every row found, rebuilt one at a time.
std::vector<CombinationRow> AllRows(const OrderedCombinationRows& found) {
    std::vector<CombinationRow> rows;
    for (std::int32_t i = 0; i < found.Count(); ++i) {
        rows.push_back(found.At(i));
    }
    return rows;
}

// Goes through the overload for a single target and keeps the order of the search, so callers also
// test the order of the rows.
std::vector<CombinationRow> RowsInOrder(platform::ComputeProgram& program,
                                        const std::vector<float>& values, std::int32_t components,
                                        float target) {
    return AllRows(FindCombinationRowsInOrder(program, values, components, target));
}

TEST(CombinationKernelTest, FindsExactlyTheProcessorSearchsCandidates) {
    struct Case {
        float low;
        float high;
        std::int32_t components;
        float target;
    };
    // Supplies a target that is itself a rounded float sum. The case below reads tenths[3], so the
    // range must yield at least four values.
    const std::vector<float> tenths = LevelsGenerator::GenerateRange(0.1f, 3.1f);
    // No target here is 0, since FoundRows would discard the all-zero match. The matches must also
    // fit the output: two values out of nine pairs reach -2 from [-1.5, -0.5, 0.5], and round(9 ×
    // 0.2) = 2 just holds them. Targets 13 and 0.5 have no match, as three values up to 4 reach at
    // most 12 and whole numbers never sum to a half.
    const Case cases[] = {
        {-4, 4, 0, 1},
        {-4, 4, 1, 3},
        {-4, 4, 3, 1},
        {-4, 4, 4, -13},
        {-4, 4, 5, 20},
        {-2.5f, 2.5f, 3, -0.5f},
        {-1.5f, 1, 2, -2},
        {0, 2, 3, 6},
        {-4, 4, 3, 13},
        {-4, 4, 3, 0.5f},
        {0, 1, 7, 6},
        // Many runs of threads, each starting part-way through the last digits' count.
        {-4, 4, 6, -7},
        {-5, 5, 6, 2},
        // Float sums that round: both searches must round alike.
        {0.1f, 3.1f, 3, (tenths[0] + tenths[1]) + tenths[3]},
    };
    // One program serves all the cases, so a search that left state behind in it could show up in
    // a later case.
    const auto program = CreateCombinationSearchProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::FloatToText(c.low) + " … " + platform::FloatToText(c.high) + ", " +
                     std::to_string(c.components) + " components, target " +
                     platform::FloatToText(c.target));
        const std::vector<float> values = LevelsGenerator::GenerateRange(c.low, c.high);
        const std::vector<CombinationRow> output =
            FindCombinationRows(*program, values, c.components, c.target);
        const std::vector<CombinationRow> candidates =
            CandidateRows(values, c.components, c.target);
        ASSERT_EQ(output.size(), candidates.size()) << "the rows appended, all of them fit";
        EXPECT_EQ(FoundRows(output), candidates);
        // Compared unsorted: both the set of rows and their sequence must agree with the
        // enumeration.
        EXPECT_EQ(RowsInOrder(*program, values, c.components, c.target),
                  CandidateRows(values, c.components, c.target, InOrder::Enumeration));
    }
}

TEST(CombinationKernelTest, KeepsOnlyAsManyCandidatesAsTheOutputHolds) {
    // Three of the nine pairs of [-1, 0, 1] sum to 0; the output holds round(9 × 0.2) = 2.
    const std::vector<float> values = LevelsGenerator::GenerateRange(-1, 1);
    const std::vector<CombinationRow> output =
        FindCombinationRows(*CreateCombinationSearchProgram(), values, 2, 0);
    ASSERT_EQ(output.size(), 2u);
    // The pair (0, 0) may be one of them; it reads like a row nothing was appended to.
    const std::vector<CombinationRow> candidates = CandidateRows(values, 2, 0);
    for (const CombinationRow& row : output) {
        // The binary search relies on CandidateRows returning sorted rows, which is its default.
        EXPECT_TRUE(std::binary_search(candidates.begin(), candidates.end(), row));
    }
    // Rules out one candidate stored twice, and also two slots left at zero, which the membership
    // check alone would accept.
    EXPECT_NE(output[0], output[1]);
}

// The in-order search keeps every match, where the appending one has room for a fifth of the
// combinations.
TEST(CombinationKernelTest, RowsInOrderHoldEveryMatchHoweverMany) {
    struct Case {
        float low;
        float high;
        std::int32_t components;
        float target;
    };
    const Case cases[] = {
        {-1, 1, 2, 0},
        {0, 1, 7, 3},
        {-1, 1, 3, 0},
    };
    const auto program = CreateCombinationSearchProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.components) + " components, target " +
                     platform::FloatToText(c.target));
        const std::vector<float> values = LevelsGenerator::GenerateRange(c.low, c.high);
        const std::vector<CombinationRow> expected =
            CandidateRows(values, c.components, c.target, InOrder::Enumeration);
        // Keeps the cases meaningful if they are edited. For pairs of [-1, 0, 1] with target 0,
        // two rows remain without (0, 0), and 2 × 5 = 10 exceeds the 9 combinations.
        ASSERT_GT(expected.size() * 5,
                  static_cast<std::size_t>(CombinationDigits(values.size(), c.components).Total()))
            << "more than a fifth match";
        EXPECT_EQ(RowsInOrder(*program, values, c.components, c.target), expected);
    }
}

// One pass for many targets, in any order, repeated, unmatched or not a number, finds for each
// what a search for it alone finds.
TEST(CombinationKernelTest, RowsInOrderOfManyTargetsAtOnceAreEachTargetsOwn) {
    struct Case {
        float low;
        float high;
        std::int32_t components;
        std::vector<float> targets;
    };
    const std::vector<float> tenths = LevelsGenerator::GenerateRange(0.1f, 3.1f);
    // Covers a repeated target (1), unreachable ones (13, 12.5) and NaN, which equals no sum. The
    // tenths pair adds the same three values in two groupings, which rounding may make unequal.
    // With 0 components the only possible row is all zero, so neither target expects rows.
    const Case cases[] = {
        {-4, 4, 3, {1, -2, 1, 0, 13, 12.5f, std::nanf(""), -12}},
        {-5, 5, 6, {5, -5, 4, -4, 3, -3, 2, -2, 1, -1}},
        {0.1f, 3.1f, 3, {(tenths[0] + tenths[1]) + tenths[3], tenths[0] + (tenths[1] + tenths[3])}},
        {-4, 4, 0, {0, 1}},
        {-1, 1, 7, {0, 7, -7, 3}},
    };
    const auto program = CreateCombinationSearchProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.components) + " components of " +
                     platform::FloatToText(c.low) + " … " + platform::FloatToText(c.high));
        const std::vector<float> values = LevelsGenerator::GenerateRange(c.low, c.high);
        const std::vector<OrderedCombinationRows> found =
            FindCombinationRowsInOrder(*program, values, c.components, c.targets);
        // Results are matched to targets by position, so the sizes must agree before found[i] is
        // read.
        ASSERT_EQ(found.size(), c.targets.size());
        for (std::size_t i = 0; i < c.targets.size(); ++i) {
            SCOPED_TRACE("target " + platform::FloatToText(c.targets[i]));
            EXPECT_EQ(AllRows(found[i]),
                      CandidateRows(values, c.components, c.targets[i], InOrder::Enumeration));
        }
    }
}

TEST(CombinationKernelTest, RowsInOrderLeaveOutTheAllZeroRowOfTargetZero) {
    const std::vector<float> values = LevelsGenerator::GenerateRange(-4, 4);
    const auto program = CreateCombinationSearchProgram();
    const std::vector<CombinationRow> expected = CandidateRows(values, 3, 0, InOrder::Enumeration);
    // Proves that the sorted list has exactly one row more, so the comparison below really
    // exercises the omission.
    EXPECT_EQ(expected.size() + 1, CandidateRows(values, 3, 0).size()) << "(0, 0, 0) matches";
    EXPECT_EQ(RowsInOrder(*program, values, 3, 0), expected);

    const OrderedCombinationRows found = FindCombinationRowsInOrder(*program, values, 3, 0);
    // Valid positions run from 0 to Count() - 1, so both neighbours of that range must throw.
    EXPECT_THROW(found.At(found.Count()), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(found.At(-1), platform::ArgumentOutOfRangeError);
}

// Rows counted across words of the bitmap: 81 pairs of -4 … 4, found 3 = (-4, -1), 64 = (3, -3)
// and 70 = (3, 3).
TEST(CombinationKernelTest, OrderedRowsRebuildTheCombinationOfEachMark) {
    const std::vector<float> values = LevelsGenerator::GenerateRange(-4, 4);
    // Bit b of word w marks combination 64w + b, so the second word's bits 0 and 6 mark 64 and 70.
    // An index is read as base-9 digits, the last component fastest: 64 = 7 × 9 + 1 gives
    // values[7] = 3 and values[1] = -3.
    const OrderedCombinationRows rows(values, 2, {std::uint64_t{1} << 3, 0b100'0001}, {3});
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.At(0), (CombinationRow{-4, -1}));
    EXPECT_EQ(rows.At(1), (CombinationRow{3, -3}));
    EXPECT_EQ(rows.At(2), (CombinationRow{3, 3}));
    // Two words were accepted with one count above; two words with two counts, and nine words with
    // one count, are refused.
    EXPECT_THROW(OrderedCombinationRows(values, 2, {1, 1}, {1, 1}), platform::ArgumentError);
    EXPECT_THROW(OrderedCombinationRows(values, 2, std::vector<std::uint64_t>(9, 1), {8}),
                 platform::ArgumentError);
}

TEST(CombinationKernelTest, RefusesMoreComponentsThanARowHolds) {
    const auto program = CreateCombinationSearchProgram();
    const std::vector<float> values{0, 1};
    // One component beyond the row's length could not be stored, so both searches must throw
    // instead of cutting it off.
    EXPECT_THROW(FindCombinationRows(*program, values, kCombinationRowLength + 1, 1),
                 platform::ArgumentOutOfRangeError);
    EXPECT_THROW(FindCombinationRowsInOrder(*program, values, kCombinationRowLength + 1, 1),
                 platform::ArgumentOutOfRangeError);
}

}  // namespace
