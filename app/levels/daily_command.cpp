/*
 * Turns the dates on the command line into days and writes the daily level of each as one list.
 * Every argument is parsed before the output is set up, so a bad date ends the run before any
 * level is made.
 */
#include "core/calendar_day.h"
#include "generation/daily_level.h"
#include "levels_tool.h"

namespace {

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream&) {
    // Days of core/calendar_day.h, in the order given.
    std::vector<std::int32_t> days;
    std::optional<std::string> file;
    const std::map<std::string, Option> options{
        {"-o", {1, false, [&](auto v) { file = ParseOutput(v[0]); }}},
    };
    ParseOptions("daily", arguments, options, [&](const std::string& argument) {
        const auto day = ParseCalendarDay(argument);
        if (!day) {
            throw UsageError("daily: '" + argument + "' is no date YYYY-MM-DD from " +
                             std::to_string(kFirstCalendarYear) + "-01-01 to " +
                             std::to_string(kLastCalendarYear) + "-12-31");
        }
        // Neither sorted nor stripped of duplicates: a date given twice writes its level twice.
        days.push_back(*day);
    });
    if (days.empty()) {
        throw UsageError("daily needs at least one DATE");
    }
    LevelOutput output(file, out);
    for (const std::int32_t day : days) {
        output.Add(DailyLevel(day));
    }
    // Closes the list after the last level; an exception from the loop skips it.
    output.Finish();
    return kExitOk;
}

}  // namespace

const LevelsCommand kDailyCommand{
    "daily",
    "usage: zarvello-levels daily YYYY-MM-DD... [-o FILE]\n"
    "\n"
    "Writes the daily level of each date (UTC), in order, as one level list.\n"
    "  -o FILE  the file to write (default standard output)\n",
    Run,
};
