#include "generation/daily_level.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/calendar_day.h"
#include "core/level_check.h"
#include "core/level_solver.h"
#include "generation/endless_levels.h"
#include "level_bits.h"

namespace {

std::int32_t Day(const char* date) {
    return ParseCalendarDay(date).value();
}

TEST(DailyLevel, HarderAsTheWeekGoesOn) {
    // 2027-01-04 is a Monday.
    const std::int32_t monday = Day("2027-01-04");
    std::int32_t lastAnswers = 0;
    std::int32_t lastCost = 0;
    for (std::int32_t day = monday; day < monday + 7; ++day) {
        SCOPED_TRACE(CalendarDayText(day));
        const LevelRecipe& recipe = DailyRecipe(day);
        const std::int32_t cost = recipe.sections * recipe.answers;
        EXPECT_GE(recipe.answers, lastAnswers);
        EXPECT_GT(cost, lastCost);
        lastAnswers = recipe.answers;
        lastCost = cost;

        const WavesLevel level = DailyLevel(day);
        EXPECT_EQ(static_cast<std::int32_t>(level.answerIDs.size()), recipe.answers);
        EXPECT_EQ(level.answer.Length(), recipe.sections);
        EXPECT_TRUE(FindLevelProblems(level, {}).empty());
        EXPECT_TRUE(FindSolutionProblems(SolveLevel(level, {})).empty());
        // The same weekday a week later has the same recipe and another level.
        EXPECT_EQ(&DailyRecipe(day + 7), &recipe);
        EXPECT_FALSE(SameLevelBits(DailyLevel(day + 7), level));
    }
}

TEST(DailyLevel, DrawsApartFromTheEndlessLevels) {
    // An endless level drawn with the same recipe from the day's number as a one-word seed.
    const std::int32_t day = Day("2027-01-09");
    platform::RandomSource oneWord(static_cast<std::uint32_t>(day));
    const WavesLevel daily = DailyLevel(day);
    EXPECT_FALSE(SameLevelBits(DrawLevel(DailyRecipe(day), oneWord), daily));
}

}  // namespace
