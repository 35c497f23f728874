/*
 * Converts between ISO-style date text and a count of days from 1970-01-01, and derives the
 * weekday from that count. Fixed dates pin the numbering, and a long run of days then checks that
 * text and number agree both ways.
 */
#include "core/calendar_day.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Day 0 was a Thursday and gives weekday 3, so the week starts with Monday as 0.
TEST(CalendarDay, ReadsDatesAndWritesThemBack) {
    const struct {
        const char* text;
        std::int32_t day;
        std::int32_t weekday;
    } cases[] = {
        {"1970-01-01", 0, 3},     {"1970-03-01", 59, 6},      {"2000-02-29", 11016, 1},
        {"2000-03-01", 11017, 2}, {"2024-12-31", 20088, 1},   {"2027-01-01", 20819, 4},
        {"2100-03-01", 47541, 0}, {"9999-12-31", 2932896, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCalendarDay(c.text), c.day);
        EXPECT_EQ(CalendarDayText(c.day), c.text);
        EXPECT_EQ(WeekdayOf(c.day), c.weekday);
    }
}

TEST(CalendarDay, EveryDayOfFourCenturiesReadsBackAsItself) {
    // The Gregorian calendar repeats after 400 years, which are 146097 days, so the loop meets
    // each leap year rule.
    for (std::int32_t day = 0; day < 146097; ++day) {
        const std::string text = CalendarDayText(day);
        ASSERT_EQ(ParseCalendarDay(text), day) << text;
        ASSERT_EQ(WeekdayOf(day + 1), (WeekdayOf(day) + 1) % 7) << text;
    }
}

// Days before 1970 and years of five digits are refused too.
TEST(CalendarDay, RefusesWhatIsNoDate) {
    for (const char* text :
         {"", "2027-1-01", "2027-01-1", "2027/01/01", "2027-01-01 ", " 2027-01-01", "20270101",
          "2027-00-10", "2027-13-01", "2027-01-00", "2027-01-32", "2027-02-29", "2100-02-29",
          "2027-04-31", "1969-12-31", "+027-01-01", "2027-0a-01", "10000-01-01"}) {
        EXPECT_EQ(ParseCalendarDay(text), std::nullopt) << text;
    }
}

}  // namespace
