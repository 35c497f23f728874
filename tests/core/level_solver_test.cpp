/*
 * Checks SolveLevel against levels worked out by hand and against a slow reference search. The
 * hand-made tables pin the counts of solving sets, the difficulty figure, the refused input and
 * the listed sets with their offsets. ByEveryShift recomputes three of the counts by trying every
 * subset with every combination of offsets, and the random test requires both to agree.
 * Throughout, a set that solves without shifts counts as unshifted only, even if some shift of it
 * solves too.
 */
#include "core/level_solver.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/errors.h"
#include "platform/random.h"

namespace {

// The sums are clamped to -5 ... 5.
constexpr LevelLimits kLimits{};

WavesLevel Level(std::vector<Wave> waves, Wave answer, std::vector<std::int32_t> ids) {
    // Taken while ids still holds its elements, because the return statement moves them out.
    const auto amount = static_cast<std::int32_t>(ids.size());
    return {.waves = std::move(waves),
            .answer = std::move(answer),
            .answerWavesAmount = amount,
            .answerIDs = std::move(ids)};
}

TEST(LevelSolver, CountsHandMadeLevels) {
    // An action is one tap per wave in the set plus one drag per shifted wave. In the second case
    // {2, 3, 1} rotates to {1, 2, 3}, so 1 tap + 1 drag = 2; in the last case both waves must
    // move, so 2 + 2 = 4. The clamp acts on the sum and not on the target: 4 + 3 = 7 becomes 5 and
    // matches, while a target sample of 6 can never be matched.
    const struct {
        const char* name;
        WavesLevel level;
        std::int64_t atOffsetZero;
        std::int64_t withShifts;
        std::int32_t fewestShiftedActions;
    } cases[] = {
        {"one wave, no shift helps", Level({Wave{1, 2, 3}, Wave{3, 2, 1}}, Wave{1, 2, 3}, {0}), 1,
         0, 0},
        {"a distractor rotated twice is the target",
         Level({Wave{1, 2, 3}, Wave{2, 3, 1}}, Wave{1, 2, 3}, {0}), 1, 1, 2},
        {"equal waves are two solutions",
         Level({Wave{1, 1}, Wave{1, 1}, Wave{2, -1}}, Wave{1, 1}, {0}), 2, 0, 0},
        {"an overshoot clamps onto the high bound",
         Level({Wave{4, 1}, Wave{3, 0}}, Wave{5, 1}, {0, 1}), 1, 0, 0},
        {"an undershoot clamps onto the low bound",
         Level({Wave{-3, 1}, Wave{-4, 1}, Wave{-5, 1}}, Wave{-5, 2}, {0, 1}), 3, 0, 0},
        {"a target beyond the bounds is out of reach",
         Level({Wave{6, 1}, Wave{1, 1}}, Wave{6, 1}, {0}), 0, 0, 0},
        {"two shifted waves",
         Level({Wave{1, 0, 0}, Wave{0, 2, 0}, Wave{2, 1, 1}}, Wave{2, 0, 1}, {}), 0, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelSolutions solutions = SolveLevel(c.level, kLimits);
        EXPECT_EQ(solutions.atOffsetZero, c.atOffsetZero);
        EXPECT_EQ(solutions.withShifts, c.withShifts);
        EXPECT_EQ(solutions.fewestShiftedActions, c.fewestShiftedActions);
        EXPECT_EQ(solutions.waves, static_cast<std::int32_t>(c.level.waves.size()));
        EXPECT_EQ(solutions.sections, c.level.answer.Length());
    }
}

TEST(LevelSolver, DifficultyCountsTheSetsTriedAndTheNearMisses) {
    // Two single waves: the solution comes at 1.5 tries on average, and the other wave misses
    // in three sections (it matches the third): 1/3 more, times 4 sections / 4.
    EXPECT_DOUBLE_EQ(
        SolveLevel(Level({Wave{1, 2, 3, 4}, Wave{3, 3, 3, 3}}, Wave{1, 2, 3, 4}, {0}), kLimits)
            .difficulty,
        1.5 + 1.0 / 3);
    // The second wave misses in one section only: a near miss, 1 more.
    const LevelSolutions close =
        SolveLevel(Level({Wave{1, 2, 3, 4}, Wave{1, 2, 3, 3}}, Wave{1, 2, 3, 4}, {0}), kLimits);
    EXPECT_EQ(close.nearMisses, 1);
    EXPECT_DOUBLE_EQ(close.difficulty, 2.5);
    // Two answers of three waves: all three singles fail, then pairs until the one solution.
    // The singles (1, 0) and (0, 1) miss one section each, (3, 3) two, and both wrong pairs two.
    const LevelSolutions pair =
        SolveLevel(Level({Wave{1, 0}, Wave{0, 1}, Wave{3, 3}}, Wave{1, 1}, {0, 1}), kLimits);
    // Only (1, 0) + (0, 1) makes (1, 1), so the answer needs one tap for each of two waves.
    EXPECT_EQ(pair.fewestTaps, 2);
    EXPECT_EQ(pair.nearMisses, 2);
    // The 3 failed singles, then the one solution among 3 pairs at (3 + 1) / 2 = 2 tries on
    // average, 1 for each near miss, and 1/2 for each of the three sets that miss both sections.
    // That is 8.5, scaled by 2 sections / 4 to 4.25.
    EXPECT_DOUBLE_EQ(pair.difficulty, (3 + 4.0 / 2 + 1 + 1 + 0.5 * 3) * 2 / 4);
    // Levels of one shape differ by how close their wrong waves come.
    const double nearer =
        SolveLevel(Level({Wave{1, 2, 3}, Wave{1, 2, 4}}, Wave{1, 2, 3}, {0}), kLimits).difficulty;
    const double farther =
        SolveLevel(Level({Wave{1, 2, 3}, Wave{4, 4, 4}}, Wave{1, 2, 3}, {0}), kLimits).difficulty;
    // {1, 2, 4} misses one section and adds 1, {4, 4, 4} misses three and adds 1/3; the number of
    // waves, solutions and sections is the same on both sides.
    EXPECT_GT(nearer, farther);
    // Nothing solves unshifted: no figure.
    EXPECT_EQ(SolveLevel(Level({Wave{1, 1}}, Wave{2, 2}, {}), kLimits).difficulty, 0);
}

TEST(LevelSolver, RefusesLevelsTheGameCannotPlay) {
    // In order: an answer without a sample array, an answer with an empty one, a wave longer than
    // the answer, and one wave more than the solver takes.
    const WavesLevel cases[] = {
        Level({Wave{1, 2}}, Wave(), {0}),
        Level({Wave{1, 2}}, Wave(0), {0}),
        Level({Wave{1, 2, 3}}, Wave{1, 2}, {0}),
        Level(std::vector<Wave>(kMaxSolvedWaves + 1, Wave{1}), Wave{1}, {0}),
    };
    for (const WavesLevel& level : cases) {
        EXPECT_THROW(SolveLevel(level, kLimits), platform::ArgumentError);
    }
    // The level itself is playable here; the refusal comes from limits whose minimum lies above
    // the maximum.
    EXPECT_THROW(SolveLevel(Level({Wave{1}}, Wave{1}, {0}), {.minSample = 1, .maxSample = -1}),
                 platform::ArgumentError);
}

// The game's own arithmetic over every set and every shift of its waves: offsets, sums in
// switch-on order, the clamp, the exact comparison.
LevelSolutions ByEveryShift(const WavesLevel& level) {
    const auto n = level.waves.size();
    const std::int32_t length = level.answer.Length();
    LevelSolutions counted;
    // Bit i of set stands for wave i, so n must stay below 32. Set 0 is tried as well: its sum is
    // the zero wave, which solves a level whose target is all zeros.
    for (std::uint32_t set = 0; set < (1u << n); ++set) {
        std::vector<std::size_t> members;
        for (std::size_t i = 0; i < n; ++i) {
            if ((set >> i) & 1) {
                members.push_back(i);
            }
        }
        // One offset per member, counted up like the digits of a number in base length.
        std::vector<std::int32_t> offsets(members.size(), 0);
        // Stays at -1 until some combination of offsets solves the level, so that 0 can mean
        // solved without a shift.
        std::int32_t fewestShifted = -1;
        while (true) {
            Wave sum(length);
            std::int32_t shifted = 0;
            for (std::size_t m = 0; m < members.size(); ++m) {
                sum = sum.Add(level.waves[members[m]].OffsetWave(offsets[m]));
                // A rotation that gives back the same samples is no shift: {1, 1} moved by 1 is
                // still {1, 1} and costs no drag.
                shifted +=
                    offsets[m] != 0 &&
                    !level.waves[members[m]].OffsetWave(offsets[m]).Equals(level.waves[members[m]]);
            }
            // Clamped once after all waves are added. Clamping after each addition would differ: 4
            // + 3 - 2 gives 5 here, but 3 if the 7 were cut to 5 first.
            sum.Clamp(kLimits.minSample, kLimits.maxSample);
            if (sum.Equals(level.answer) && (fewestShifted < 0 || shifted < fewestShifted)) {
                fewestShifted = shifted;
            }
            std::size_t m = 0;
            // Steps to the next combination, carrying into the next member when an offset reaches
            // length. With length 3 and two members it runs (0, 0), (1, 0), (2, 0), (0, 1) and so
            // on through 9 combinations. The wrap needs a length of at least 1.
            while (m < offsets.size() && ++offsets[m] == length) {
                offsets[m++] = 0;
            }
            // The carry ran past the last member, so all combinations are done. For the empty set
            // this holds after the first pass.
            if (m == offsets.size()) {
                break;
            }
        }
        if (fewestShifted == 0) {
            ++counted.atOffsetZero;
        } else if (fewestShifted > 0) {
            ++counted.withShifts;
            const std::int32_t actions = std::popcount(set) + fewestShifted;
            // 0 means that no shifted set has been found yet; a real figure is at least 2, one tap
            // and one drag.
            if (counted.fewestShiftedActions == 0 || actions < counted.fewestShiftedActions) {
                counted.fewestShiftedActions = actions;
            }
        }
    }
    // Only the three counts compared by the random test are filled in; the other fields keep their
    // defaults.
    return counted;
}

TEST(LevelSolver, AgreesWithTryingEveryShiftOnRandomLevels) {
    platform::RandomSource random(5);
    for (int trial = 0; trial < 300; ++trial) {
        // Sizes stay small because the reference tries length to the power of the set's size
        // combinations for each set.
        const std::int32_t length = random.Range(1, 5);
        const std::int32_t count = random.Range(1, 6);
        WavesLevel level;
        for (std::int32_t i = 0; i < count; ++i) {
            level.waves.push_back(Wave::RandomWave(length, {-3, 4}, random));
        }
        // A target from a random set of waves, sometimes overshooting the bounds.
        level.answer = Wave(length);
        // Each chosen wave goes in with an offset of its own. If none is chosen, the target stays
        // all zeros, which the empty set reaches.
        for (std::int32_t i = 0; i < count; ++i) {
            if (random.Range(0, 2) == 1) {
                level.answer = level.answer.Add(
                    level.waves[static_cast<std::size_t>(i)].OffsetWave(random.Range(0, length)));
            }
        }
        // Without this a target sample could lie outside the limits, where no clamped sum ever
        // gets.
        level.answer.Clamp(kLimits.minSample, kLimits.maxSample);
        SCOPED_TRACE(trial);
        const LevelSolutions solved = SolveLevel(level, kLimits);
        const LevelSolutions expected = ByEveryShift(level);
        EXPECT_EQ(solved.atOffsetZero, expected.atOffsetZero);
        EXPECT_EQ(solved.withShifts, expected.withShifts);
        EXPECT_EQ(solved.fewestShiftedActions, expected.fewestShiftedActions);
    }
}

}  // namespace

namespace {

// What a designer reads off solve and check --solutions: which buttons, shifted how far.
TEST(LevelSolver, ListsEachSolvingSetWithTheOffsetsOfItsShiftedWaves) {
    // In a SolvingSet the waves and shifts run in parallel: {{0, 1}, {0, 0}} is waves 0 and 1,
    // both at offset 0. In the last case {1, 0, 1} alone and the pairs 0 + 2 and 1 + 2 reach {1,
    // 1, 0} once shifted, which makes 3.
    const struct {
        const char* name;
        WavesLevel level;
        std::vector<SolvingSet> unshifted;
        std::size_t shifted;
        std::vector<std::string> problems;
    } cases[] = {
        {"one answer", Level({Wave{1, 2}, Wave{3, 3}}, Wave{1, 2}, {0}), {{{0}, {0}}}, 0, {}},
        {"two equal waves",
         Level({Wave{1, 2}, Wave{1, 2}}, Wave{1, 2}, {0}),
         {{{0}, {0}}, {{1}, {0}}},
         0,
         {"2 sets of waves solve it unshifted instead of one: wave 0; wave 1"}},
        {"a pair and a single",
         Level({Wave{1, 0}, Wave{0, 1}, Wave{1, 1}}, Wave{1, 1}, {0, 1}),
         {{{0, 1}, {0, 0}}, {{2}, {0}}},
         0,
         {"2 sets of waves solve it unshifted instead of one: waves 0 + 1; wave 2"}},
        {"only shifted",
         Level({Wave{1, 0, 0}, Wave{0, 2, 0}, Wave{2, 1, 1}}, Wave{2, 0, 1}, {}),
         {},
         1,
         {"0 sets of waves solve it unshifted instead of one"}},
        {"a shift is easier than the answer",
         Level({Wave{1, 0, 0}, Wave{0, 1, 0}, Wave{0, 0, 1}, Wave{1, 0, 1}}, Wave{1, 1, 0}, {0, 1}),
         {{{0, 1}, {0, 0}}},
         3,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelSolutions solutions = SolveLevel(c.level, kLimits);
        EXPECT_EQ(solutions.solvingSets, c.unshifted);
        EXPECT_EQ(solutions.shiftedSets.size(), c.shifted);
        // Each shifted set, its waves moved by its offsets, makes the target.
        for (const SolvingSet& set : solutions.shiftedSets) {
            // No clamp is needed, since the shifted cases have targets well inside the limits.
            Wave sum(c.level.answer.Length());
            for (std::size_t i = 0; i < set.waves.size(); ++i) {
                sum = sum.Add(c.level.waves[static_cast<std::size_t>(set.waves[i])].OffsetWave(
                    set.shifts[i]));
            }
            EXPECT_TRUE(sum.Equals(c.level.answer)) << NameSets({set}, 1);
            // With all offsets at zero the set would belong to solvingSets instead.
            EXPECT_NE(set.shifts, std::vector<std::int32_t>(set.waves.size(), 0));
        }
        // An empty list leaves the problems of that case unchecked; it does not assert that there
        // are none.
        if (!c.problems.empty()) {
            EXPECT_EQ(FindSolutionProblems(solutions), c.problems);
        }
    }
    // The easiest shifted set is named where it is easier than the answer.
    const LevelSolutions easier =
        SolveLevel(Level({Wave{1, 0, 0}, Wave{0, 2, 0}, Wave{0, 0, 1}, Wave{2, 1, 1}},
                         Wave{1, 2, 1}, {0, 1, 2}),
                   kLimits);
    // Stops the test here if the list is empty, because element 0 is read below.
    ASSERT_EQ(FindSolutionProblems(easier).size(), 1u);
    // Wave 3, {2, 1, 1}, rotates to {1, 2, 1}: one tap and one drag against the three taps of
    // waves 0 + 1 + 2.
    EXPECT_EQ(easier.easiestShifted.waves, std::vector<std::int32_t>{3});
    EXPECT_EQ(FindSolutionProblems(easier)[0],
              "shifted waves solve it in 2 taps and drags, fewer than the 3 taps of the answer: " +
                  NameSets({easier.easiestShifted}, 1));
}

}  // namespace
