/*
 * Picks a recipe by weekday, then draws levels from seeds made of the day and a rising attempt
 * number, returning the first that DrawLevelWithOneAnswer accepts.
 */
#include "generation/daily_level.h"

#include <array>
#include <random>
#include <string>

#include "core/calendar_day.h"
#include "platform/errors.h"

namespace {

// Monday to Sunday: more answer waves and more sections as the week goes on.
constexpr std::array<LevelRecipe, 7> kWeek{{
    {5, 4, 2, {-3, 3}, {-5, 6}},
    {6, 5, 2, {-3, 3}, {-5, 6}},
    {6, 5, 3, {-3, 3}, {-5, 6}},
    {7, 6, 3, {-3, 3}, {-5, 6}},
    {7, 6, 4, {-3, 3}, {-5, 6}},
    {8, 6, 4, {-3, 3}, {-5, 6}},
    {8, 6, 5, {-3, 3}, {-5, 6}},
}};

}  // namespace

const LevelRecipe& DailyRecipe(std::int32_t day) {
    // The array access is unchecked, so WeekdayOf has to give 0 (Monday) to 6 (Sunday).
    return kWeek[static_cast<std::size_t>(WeekdayOf(day))];
}

WavesLevel DailyLevel(std::int32_t day) {
    const LevelRecipe& recipe = DailyRecipe(day);
    for (std::uint32_t attempt = 0; attempt < kDailyAttempts; ++attempt) {
        // A fresh generator per attempt keeps attempt 3 independent of how many numbers attempts 0
        // to 2 drew. Changing these words or their order changes the daily levels.
        std::seed_seq seeds{kDailyStream, static_cast<std::uint32_t>(day), attempt};
        platform::RandomSource random(seeds);
        if (auto level = DrawLevelWithOneAnswer(recipe, random)) {
            return std::move(*level);
        }
    }
    throw platform::InvalidOperationError("No attempt at the daily level of " +
                                          CalendarDayText(day) + " gave a level with one answer");
}
