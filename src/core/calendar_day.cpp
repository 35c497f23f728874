/*
 * Turns "YYYY-MM-DD" text into a day number and back, and finds weekdays. Parsing checks the shape
 * and ranges first, then converts the date to days and back again, which exposes days the month
 * lacks without a table of month lengths.
 */
#include "core/calendar_day.h"

#include <cstdio>

namespace {

// Days from 1970-01-01 to the date, and back: the proleptic Gregorian calendar counted in eras
// of 400 years, which repeat exactly.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Years run from March here, so a leap day falls at the year's end and shifts no later month.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = year / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // Gives the days before each month counted from March: for 1 May, (153 * 2 + 2) / 5 = 61,
    // which is March's 31 plus April's 30.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    std::int64_t year;
    std::int64_t month;
    std::int64_t day;
};

Civil CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = days / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. On an era's last day, 146096 - 100 + 4 - 1 =
    // 145999 gives year 399; without the last term it would give 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = shifted + (shifted < 10 ? 3 : -9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month,
            dayOfYear - (153 * shifted + 2) / 5 + 1};
}

std::optional<std::int64_t> Digits(std::string_view text) {
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::int32_t> ParseCalendarDay(std::string_view text) {
    // The length test comes first, so that reading positions 4 and 7 stays in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = Digits(text.substr(0, 4));
    const auto month = Digits(text.substr(5, 2));
    const auto day = Digits(text.substr(8, 2));
    if (!year || !month || !day || *year < kFirstCalendarYear || *year > kLastCalendarYear ||
        *month < 1 || *month > 12 || *day < 1) {
        return std::nullopt;
    }
    // 2027-02-29 comes back as 1 March, so its month differs and it is refused.
    const std::int64_t days = DaysFromCivil(*year, *month, *day);
    // A day past the month's end lands in the next month.
    if (CivilFromDays(days).month != *month) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(days);
}

std::string CalendarDayText(std::int32_t day) {
    const Civil date = CivilFromDays(day);
    // Room for any long long, so the compiler can see no text is cut.
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(date.year),
                  static_cast<long long>(date.month), static_cast<long long>(date.day));
    return text;
}

// Day 0 gives 3, Thursday. The second remainder serves days before 1970: day -4 gives -1, then 6,
// Sunday.
std::int32_t WeekdayOf(std::int32_t day) {
    // 1970-01-01 was a Thursday.
    return static_cast<std::int32_t>(((static_cast<std::int64_t>(day) + 3) % 7 + 7) % 7);
}
