/*
 * Checks each level of a file against limits taken from the options and reports on what it finds.
 * The reader hands levels over one at a time to a callback, which prints problems and warnings at
 * once and keeps the counts. After the last level those counts choose between the failure line on
 * the error stream and the summary on the output. Broken levels make the run fail; repeated ones
 * only bring a warning.
 */
#include <functional>
#include <string>
#include <unordered_map>

#include "core/level_check.h"
#include "core/level_file.h"
#include "core/level_solver.h"
#include "levels_tool.h"

namespace {

struct CheckOptions {
    std::string file;
    // The puzzle scene's own by default.
    LevelLimits limits;
    // Also refuse levels without exactly one solution or with an easier shifted one.
    bool solutions = false;
};

CheckOptions Parse(std::span<const std::string> arguments) {
    CheckOptions o;
    // The handlers write into o through references, so they are good only while Parse runs.
    const std::map<std::string, Option> options{
        {"--max-waves",
         {1, false,
          [&](auto v) {
              o.limits.maxWaves =
                  static_cast<std::int32_t>(ParseBounded("--max-waves", v[0], 1, kMaxSolvedWaves));
          }}},
        {"--max-samples",
         {1, false,
          [&](auto v) {
              o.limits.maxSamples =
                  static_cast<std::int32_t>(ParseBounded("--max-samples", v[0], 1, 64));
          }}},
        {"--bounds",
         {2, false,
          [&](auto v) {
              o.limits.minSample = ParseDecimal("--bounds", v[0], -1e6f, 1e6f);
              o.limits.maxSample = ParseDecimal("--bounds", v[1], -1e6f, 1e6f);
              // Equal bounds are allowed. Negating the comparison also refuses a NaN at either
              // end.
              if (!(o.limits.minSample <= o.limits.maxSample)) {
                  throw UsageError("--bounds: " + v[0] + " is above " + v[1]);
              }
          }}},
        {"--solutions", {0, false, [&](auto) { o.solutions = true; }}},
    };
    ParseOptions("check", arguments, options, OneFile("check", o.file));
    // OneFile was given o.file to fill, so an empty name here means that no file was named.
    if (o.file.empty()) {
        throw UsageError("check needs a FILE");
    }
    return o;
}

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    const CheckOptions options = Parse(arguments);
    std::size_t count = 0;
    std::size_t broken = 0;
    std::size_t repeats = 0;
    // Each level's text by its hash: levels of the same text are the same level.
    std::unordered_map<std::size_t, std::size_t> firstOfText;
    ReadLevelFileEach(options.file, [&](WavesLevel level, const ExtraKeys&) {
        // Every level takes a number, broken or not, so the numbers in the messages are positions
        // in the file, counted from 0.
        const std::size_t i = count++;
        auto problems = FindLevelProblems(level, options.limits);
        // The solver gets only levels that passed the plain check, so a broken level is not
        // reported a second time for having no proper solution.
        if (options.solutions && problems.empty()) {
            for (std::string& problem : FindSolutionProblems(SolveLevel(level, options.limits))) {
                problems.push_back(std::move(problem));
            }
        }
        for (const std::string& problem : problems) {
            out << "level " << i << ": " << problem << "\n";
        }
        // Adds one per level, however many problems it has.
        broken += !problems.empty();
        if (problems.empty()) {
            // The level is moved from here, so nothing below may read it. Broken levels do not get
            // this far and are not compared with others.
            const std::size_t hash =
                std::hash<std::string>{}(WavesLevelParser::ToJson({{std::move(level)}}));
            // emplace keeps the entry already there, so repeats are reported against the earliest
            // level: if 2, 5 and 7 are alike, both 5 and 7 name level 2.
            const auto [first, added] = firstOfText.emplace(hash, i);
            if (!added) {
                out << "warning: level " << i << " is the same as level " << first->second << "\n";
                ++repeats;
            }
        }
    });
    // One broken level is enough to fail the run, and the count of repeats is then left out; their
    // warnings were already printed.
    if (broken > 0) {
        err << "zarvello-levels: " << options.file << ": " << broken << " of " << count
            << " levels are broken\n";
        return kExitFailed;
    }
    out << options.file << ": all " << count << " levels are playable"
        << (options.solutions ? ", each with one answer" : "");
    if (repeats > 0) {
        out << "; " << repeats << " repeat an earlier one";
    }
    out << "\n";
    return kExitOk;
}

}  // namespace

// The defaults and ranges in this text are typed by hand, so a change to LevelLimits or to the
// bounds in Parse needs a change here too.
const LevelsCommand kCheckCommand{
    "check",
    "usage: zarvello-levels check FILE [--max-waves N] [--max-samples N] [--bounds LOW HIGH]\n"
    "                             [--solutions]\n"
    "\n"
    "Prints every way a level of FILE breaks what play needs, and warns of a level that\n"
    "repeats an earlier one. The limits are the puzzle scene's by default:\n"
    "  --max-waves N      its wave buttons (6), 1 to 16\n"
    "  --max-samples N    the sections its play area draws (32), 1 to 64\n"
    "  --bounds LOW HIGH  what its sum is clamped to (-5 5), within -1000000 to 1000000\n"
    "  --solutions        also wants one set of waves to solve each level unshifted and no\n"
    "                     shifted set to take fewer taps and drags\n",
    Run,
};
