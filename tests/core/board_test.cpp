/*
 * Checks how waves switched on in a puzzle add up and when that sum counts as solved. A typical
 * test builds a Board from a WavesLevel, switches seats on, off or locked, perhaps sets an offset,
 * and reads back the sum, the shift target or the seats that belong to the answer. An offset acts
 * on a wave before it is added, and the clamped sum is what meets the target. SectionSolved and
 * SumSolves are tested without a board, while FindLevelProblems and SolveLevel must agree with
 * play on the same uneven level.
 */
#include "core/board.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/level_check.h"
#include "core/level_solver.h"
#include "platform/errors.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Sums are clamped into this range before they meet the target, so a sum of 6 counts as 5.
constexpr SumBounds kBounds{-5, 5};

// Samples that are not whole: added in another order, the three waves miss the target by one
// unit in the last place.
WavesLevel UnevenLevel() {
    // Only the first samples are uneven. The other three add up to exactly 3, 1 and 3 in whatever
    // order they are taken.
    return {.waves = {Wave{-2.2f, 1, 1, 1}, Wave{2.1f, 1, 1, 1}, Wave{1.6f, 1, -1, 1}},
            .answer = Wave{1.4999999f, 3, 1, 3},
            .answerWavesAmount = 3,
            .answerIDs = {0, 1, 2}};
}

TEST(Board, TheOrderOfSwitchingOnNeverDecides) {
    // Must start sorted: next_permutation returns false once it wraps round to the sorted order,
    // so the loop sees all six orders only from here.
    std::vector<std::int32_t> order = {0, 1, 2};
    do {
        SCOPED_TRACE(::testing::PrintToString(order));
        Board board(UnevenLevel());
        for (const std::int32_t seat : order) {
            board.SwitchOn(seat);
        }
        // The board does remember the order of switching, so the equal sums below can't come from
        // the order being lost.
        EXPECT_THAT(board.SwitchedOn(), ElementsAreArray(order));
        EXPECT_TRUE(board.Solved(kBounds));
        EXPECT_TRUE(board.Sum(kBounds).Equals(UnevenLevel().answer));
    } while (std::next_permutation(order.begin(), order.end()));

    // The check and the solver test what play tests.
    EXPECT_THAT(FindLevelProblems(UnevenLevel(), {}), ElementsAre());
    const LevelSolutions solutions = SolveLevel(UnevenLevel(), {});
    // Just one set of unshifted waves solves the level, the full set of three.
    EXPECT_EQ(solutions.atOffsetZero, 1);
    EXPECT_THAT(FindSolutionProblems(solutions), ElementsAre());
}

// The sum is clamped but the target is not: 6 against 5 is solved, while 6 against 6 becomes 5
// against 6 and is not. NaN never solves a section, and 0 matches -0.
TEST(Board, ASectionIsSolvedWhenItsClampedSumIsTheTarget) {
    const struct {
        float sum;
        float target;
        bool solved;
    } cases[] = {
        {3, 3, true},     {2.5f, 3, false}, {6, 5, true},  {5, 5, true},
        {-7, -5, true},   {6, 4, false},    {6, 6, false}, {std::nanf(""), 5, false},
        {0, -0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sum) + " against " + std::to_string(c.target));
        EXPECT_EQ(SectionSolved(c.sum, c.target, kBounds), c.solved);
    }
    const std::vector<float> target = {5, -5};
    // 9 and -9 clamp to 5 and -5. Sum and target must also have the same length, even where the
    // samples they share agree.
    EXPECT_TRUE(SumSolves(std::vector<float>{9, -9}, target, kBounds));
    EXPECT_FALSE(SumSolves(std::vector<float>{5, -5, 0}, target, kBounds)) << "one sample more";
}

// Switching a wave off keeps it as the target, while locking it hands the control to the unlocked
// wave switched on before it. Without such a wave there is no target.
TEST(Board, TheShiftControlMovesTheUnlockedWaveSwitchedOnLast) {
    enum class Step { On, Off, Lock };
    struct Action {
        Step step;
        std::int32_t seat;
    };
    const struct {
        const char* name;
        std::vector<Action> actions;
        std::optional<std::int32_t> target;
    } cases[] = {
        {"nothing switched on yet", {}, std::nullopt},
        {"the last one switched on", {{Step::On, 0}, {Step::On, 2}}, 2},
        {"switched off, it stays the one moved", {{Step::On, 0}, {Step::On, 2}, {Step::Off, 2}}, 2},
        {"switched on again, it is the last again",
         {{Step::On, 0}, {Step::On, 2}, {Step::Off, 0}, {Step::On, 0}},
         0},
        {"a locked wave is passed over", {{Step::On, 0}, {Step::On, 2}, {Step::Lock, 2}}, 0},
        {"every wave switched on is locked",
         {{Step::On, 1}, {Step::Lock, 1}, {Step::Lock, 0}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(UnevenLevel());
        for (const Action& action : c.actions) {
            if (action.step == Step::On) {
                board.SwitchOn(action.seat);
            } else if (action.step == Step::Off) {
                board.SwitchOff(action.seat);
            } else {
                board.Lock(action.seat);
            }
        }
        EXPECT_EQ(board.ShiftTarget(), c.target);
    }
}

TEST(Board, AnOffsetShiftsTheWaveThatJoinsTheSum) {
    // The second argument gives the board three seats for two waves, so seat 2 exists but holds no
    // wave.
    Board board({.waves = {Wave{1, 2, 3}, Wave{0, 0, 1}}, .answer = Wave{2, 4, 1}, .answerIDs = {}},
                3);
    board.SwitchOn(0);
    board.SwitchOn(1);
    EXPECT_FALSE(board.Solved(kBounds));
    // Offset 1 moves samples one place to the left and wraps the first to the end: {1, 2, 3}
    // becomes {2, 3, 1}. The original wave keeps its order.
    board.SetOffset(0, 1);
    EXPECT_THAT(board.ShiftedWave(0).Points(), ElementsAre(2, 3, 1));
    EXPECT_THAT(board.OriginalWave(0).Points(), ElementsAre(1, 2, 3));
    EXPECT_THAT(board.Sum(kBounds).Points(), ElementsAre(2, 3, 2));
    // {0, 0, 1} becomes {0, 1, 0}, and {2, 3, 1} + {0, 1, 0} gives the answer {2, 4, 1}.
    board.SetOffset(1, 1);
    EXPECT_TRUE(board.Solved(kBounds));

    EXPECT_FALSE(board.SwitchOn(0)) << "already on";
    EXPECT_FALSE(board.OriginalWave(2).HasArray()) << "a seat beyond the level's waves";
    // An empty seat and a seat past the end fail differently: seat 2 has no wave to shift, seat 3
    // is out of range.
    EXPECT_THROW(board.SetOffset(2, 1), platform::NullReferenceError);
    EXPECT_THROW(board.SwitchOn(3), platform::ArgumentOutOfRangeError);
}

// Waves are matched by their samples, not by position, so an ID stands for any equal copy. When
// there are more copies than entries, locked ones are taken first, then those switched on. IDs
// that name no wave, such as 7 or -1, are passed over.
TEST(Board, ChoosesAsManyCorrectSeatsAsTheAnswerListsEachWave) {
    const Wave copy{1, 2};
    const Wave other{0, 1};
    const struct {
        const char* name;
        std::vector<Wave> waves;
        std::vector<std::int32_t> answerIDs;
        std::vector<std::int32_t> on;
        std::vector<std::int32_t> locked;
        std::vector<bool> correct;
    } cases[] = {
        {"one of each", {copy, other, Wave{3, 3}}, {2, 0}, {}, {}, {true, false, true}},
        {"a wave listed twice takes both copies",
         {copy, other, copy},
         {0, 0},
         {},
         {},
         {true, false, true}},
        {"listed once, the copy switched on counts",
         {copy, other, copy},
         {0},
         {2},
         {},
         {false, false, true}},
        {"listed once, a locked copy counts first",
         {copy, copy, other},
         {0},
         {0, 1},
         {1},
         {false, true, false}},
        {"listed more often than the level holds it", {copy, other}, {0, 0}, {}, {}, {true, false}},
        {"an entry that names no wave", {copy, other}, {1, 7, -1}, {}, {}, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board({.waves = c.waves, .answer = Wave{0, 0}, .answerIDs = c.answerIDs});
        for (const std::int32_t seat : c.on) {
            board.SwitchOn(seat);
        }
        // Locking comes after switching on, so in the locked case both copies are on and the lock
        // alone decides between them.
        for (const std::int32_t seat : c.locked) {
            board.Lock(seat);
        }
        EXPECT_EQ(board.CorrectSeats(), c.correct);
    }
}

}  // namespace
