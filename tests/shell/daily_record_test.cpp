/*
 * Checks how solved daily levels, given as day numbers, turn into streaks in PlayerData.
 * RecordDailySolved adds a day and updates the stored streak and the best one, while
 * CurrentDailyStreak judges the streak as seen from a given day. Days may arrive in any order, so
 * the streak is the unbroken run that ends at the latest solved day.
 */
#include "shell/daily_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

TEST(DailyRecord, StreaksFollowTheSolvedDaysInAnyOrder) {
    const struct {
        const char* name;
        std::vector<std::int32_t> solved;
        std::int32_t streak;
        std::int32_t best;
    } cases[] = {
        {"one day", {10}, 1, 1},
        {"three in a row", {10, 11, 12}, 3, 3},
        {"a gap ends the streak", {10, 11, 12, 14}, 1, 3},
        {"a missed day filled in later", {10, 12, 11}, 3, 3},
        {"an older day leaves the streak to the latest", {20, 21, 5}, 2, 2},
        {"the same day twice counts once", {10, 10, 11}, 2, 2},
        {"a longer run before", {1, 2, 3, 4, 9, 10}, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData data;
        for (const std::int32_t day : c.solved) {
            RecordDailySolved(data, day);
        }
        // For {1, 2, 3, 4, 9, 10} the run ending at day 10 has length 2, and the best is the 4
        // days from 1 to 4.
        EXPECT_EQ(data.dailyStreak, c.streak);
        EXPECT_EQ(data.bestDailyStreak, c.best);
        // The record keeps days in the order they were first solved, unsorted: {10, 12, 11} stays
        // so, and {10, 10, 11} becomes {10, 11}.
        std::vector<std::int32_t> once;
        for (const std::int32_t day : c.solved) {
            if (std::find(once.begin(), once.end(), day) == once.end()) {
                once.push_back(day);
            }
        }
        EXPECT_THAT(data.dailySolved, ElementsAreArray(once));
    }
}

TEST(DailyRecord, TheCurrentStreakLastsUntilADayIsMissed) {
    PlayerData data;
    EXPECT_EQ(CurrentDailyStreak(data, 10), 0);
    RecordDailySolved(data, 9);
    RecordDailySolved(data, 10);
    EXPECT_EQ(CurrentDailyStreak(data, 10), 2);
    EXPECT_EQ(CurrentDailyStreak(data, 11), 2) << "today's level can still carry it on";
    // Day 11 passed unsolved, so from day 12 the run that ended on day 10 no longer counts.
    EXPECT_EQ(CurrentDailyStreak(data, 12), 0);
    EXPECT_EQ(data.bestDailyStreak, 2) << "the best stays";
    EXPECT_TRUE(IsDailySolved(data, 9));
    EXPECT_FALSE(IsDailySolved(data, 11));
}

TEST(DailyRecord, AFileBestAboveTheSolvedDaysStays) {
    PlayerData data{.bestDailyStreak = 7};
    // One solved day makes a streak of 1, which must not lower the best already stored.
    RecordDailySolved(data, 3);
    EXPECT_EQ(data.bestDailyStreak, 7);
}

}  // namespace
