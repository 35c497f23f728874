/*
 * Builds the text a player shares from a finished outside level; the day, when there is one,
 * decides between the daily and the code wording, and labels come from the caller's lookup.
 */
#include "puzzle/share_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/calendar_day.h"

std::string ClockText(float seconds) {
    // Rounds down, so 65.9 seconds show as 1:05. With 0 as the first argument, max turns a NaN
    // into 0 too.
    const auto whole = static_cast<long long>(std::floor(std::max(0.0f, seconds)));
    char text[32];
    if (whole >= 3600) {
        // For example, 3725 seconds give 1:02:05.
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

std::string ShareText(const OutsideLevel& level, std::int32_t hintsUsed, float seconds,
                      const std::function<std::string(std::string_view key)>& message) {
    const std::string what = level.day
                                 ? message("daily_level_label") + " " + CalendarDayText(*level.day)
                                 : message("code_level_label") + " " + level.code;
    return "Zarvello: " + what + "\n" + message("share_time") + ": " + ClockText(seconds) + "\n" +
           message("share_hints") + ": " + std::to_string(hintsUsed);
}
