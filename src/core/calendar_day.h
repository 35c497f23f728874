#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Days of the calendar as the daily level counts them: whole days from 1970-01-01 (day 0), in
// UTC, so every player's day changes at the same moment.

inline constexpr std::int32_t kFirstCalendarYear = 1970;
inline constexpr std::int32_t kLastCalendarYear = 9999;

// The day of "YYYY-MM-DD"; none for any other text, a date the calendar lacks (2027-02-29) or a
// year outside kFirstCalendarYear ... kLastCalendarYear.
std::optional<std::int32_t> ParseCalendarDay(std::string_view text);

// "YYYY-MM-DD" of a day from 0 on.
std::string CalendarDayText(std::int32_t day);

// 0 for Monday ... 6 for Sunday.
std::int32_t WeekdayOf(std::int32_t day);
