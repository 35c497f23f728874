/*
 * Checks the text a player shares for an outside level and the clock format used in it, both as
 * plain functions without an engine.
 */
#include "puzzle/share_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/calendar_day.h"

namespace {

// Stands in for the translation: the bracketed key shows which text was asked for, whatever the
// language.
std::string Keys(std::string_view key) {
    return "<" + std::string(key) + ">";
}

TEST(ShareText, NamesTheDayOrTheCodeTheTimeAndTheHints) {
    const OutsideLevel daily{.level = {}, .code = {}, .day = ParseCalendarDay("2027-01-04")};
    const OutsideLevel code{.level = {}, .code = "1RSDkVogoKIkakJ4x94Fy", .day = std::nullopt};
    // 65.9 s lose their fraction: 65 s are 1:05.
    EXPECT_EQ(ShareText(daily, 2, 65.9f, Keys),
              "Zarvello: <daily_level_label> 2027-01-04\n<share_time>: 1:05\n<share_hints>: 2");
    EXPECT_EQ(ShareText(code, 0, 7, Keys),
              "Zarvello: <code_level_label> 1RSDkVogoKIkakJ4x94Fy\n<share_time>: 0:07\n"
              "<share_hints>: 0");
}

TEST(ShareText, ClockTextOfWholeSeconds) {
    // Negative times count as zero, hours appear from 3600 s on, and they do not wrap at a day:
    // 90000 / 3600 = 25.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{-3, "0:00"},      {0, "0:00"},       {59.99f, "0:59"},
                 {60, "1:00"},      {600, "10:00"},    {3599, "59:59"},
                 {3600, "1:00:00"}, {3661, "1:01:01"}, {90000, "25:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClockText(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
