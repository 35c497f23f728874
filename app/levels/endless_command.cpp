/*
 * Writes a run of consecutive endless levels as one list. Parse settles the first number and the
 * count, and Run makes the levels in rising order, adding each to the output before making the
 * next.
 */
#include <limits>

#include "generation/endless_levels.h"
#include "levels_tool.h"

namespace {

constexpr std::int64_t kMaxCount = 50000;

struct EndlessOptions {
    std::int32_t first = 0;
    std::int32_t count = 1;
    // None: standard output.
    std::optional<std::string> output;
};

EndlessOptions Parse(std::span<const std::string> arguments) {
    EndlessOptions o;
    // Kept in 64 bits, so arithmetic with it is done in 64 bits too.
    constexpr std::int64_t last = std::numeric_limits<std::int32_t>::max();
    const std::map<std::string, Option> options{
        {"--first",
         {1, false,
          [&](auto v) {
              o.first = static_cast<std::int32_t>(ParseBounded("--first", v[0], 0, last));
          }}},
        {"--count",
         {1, false,
          [&](auto v) {
              // The bounds keep the value within 32 bits, so the cast loses nothing.
              o.count = static_cast<std::int32_t>(ParseBounded("--count", v[0], 1, kMaxCount));
          }}},
        {"-o", {1, false, [&](auto v) { o.output = ParseOutput(v[0]); }}},
    };
    ParseOptions("endless", arguments, options, NoArguments("endless"));
    if (o.count > last - o.first) {
        throw UsageError("--first and --count go past the last endless level");
    }
    return o;
}

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream&) {
    const EndlessOptions options = Parse(arguments);
    LevelOutput output(options.output, out);
    for (std::int32_t i = 0; i < options.count; ++i) {
        // Cannot overflow: Parse refuses a first number and a count whose sum is above the largest
        // 32-bit value.
        output.Add(EndlessLevel(options.first + i));
    }
    output.Finish();
    return kExitOk;
}

}  // namespace

// The limits are typed by hand here, so they must be kept in step with kMaxCount and the bounds in
// Parse.
const LevelsCommand kEndlessCommand{
    "endless",
    "usage: zarvello-levels endless [--first N] [--count N] [-o FILE]\n"
    "\n"
    "Writes the game's endless levels, each as it is drawn:\n"
    "  --first N  the number of the first, 0 (default) to 2147483647\n"
    "  --count N  how many, 1 (default) to 50000\n"
    "  -o FILE    the file to write (default standard output)\n",
    Run,
};
