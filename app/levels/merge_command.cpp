/*
 * Joins several level files into one list, reading them in the order given and passing each level
 * on as soon as it has been checked. Keys that belong to a whole file are gathered across files
 * and written at the end, when they are known not to conflict. A broken level or a conflict throws
 * out of Run before Finish, so an -o file is not committed.
 */
#include <map>
#include <vector>

#include "core/level_check.h"
#include "core/level_file.h"
#include "levels_tool.h"
#include "platform/errors.h"

namespace {

struct MergeOptions {
    std::vector<std::string> files;
    // None: standard output.
    std::optional<std::string> output;
};

MergeOptions Parse(std::span<const std::string> arguments) {
    MergeOptions o;
    const std::map<std::string, Option> options{
        {"-o", {1, false, [&](auto v) { o.output = ParseOutput(v[0]); }}},
    };
    ParseOptions("merge", arguments, options,
                 [&](const std::string& argument) { o.files.push_back(argument); });
    // Checked after parsing, since positional arguments have no required flag as options do.
    if (o.files.empty()) {
        throw UsageError("merge needs at least one FILE");
    }
    return o;
}

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream&) {
    const MergeOptions options = Parse(arguments);
    // A merged level must play as it did in its own file.
    const LevelLimits limits;
    LevelOutput output(options.output, out);
    // The pack keys of every file, with the file that gave each.
    std::map<std::string, std::pair<std::string, std::string>> packKeys;
    for (const std::string& file : options.files) {
        // Restarts for each file, so the number in an error message is the level's position in its
        // own file, from 0.
        std::size_t i = 0;
        const ExtraKeys keys =
            ReadLevelFileEach(file, [&](WavesLevel level, const ExtraKeys& extra) {
                const std::vector<std::string> problems = FindLevelProblems(level, limits);
                if (!problems.empty()) {
                    throw platform::ArgumentError(file + ": level " + std::to_string(i) + ": " +
                                                  problems.front() + "; nothing is merged");
                }
                output.Add(level, extra);
                ++i;
            });
        for (const auto& [key, value] : keys) {
            // emplace leaves an existing entry alone, so the first file to give a key stays on
            // record. If a second file gives the same value, nothing happens; if it gives another,
            // kept still points to the first value and its file, and the message can name both.
            const auto [kept, added] = packKeys.emplace(key, std::pair{value, file});
            if (!added && kept->second.first != value) {
                throw platform::ArgumentError(file + " gives the key '" + key + "' as " + value +
                                              ", " + kept->second.second + " as " +
                                              kept->second.first + "; nothing is merged");
            }
        }
    }
    // packKeys is a sorted map, so the keys come out in key order, whatever the order of the
    // files.
    ExtraKeys merged;
    for (const auto& [key, value] : packKeys) {
        merged.emplace_back(key, value.first);
    }
    output.Finish(merged);
    return kExitOk;
}

}  // namespace

const LevelsCommand kMergeCommand{
    "merge",
    "usage: zarvello-levels merge FILE... [-o FILE]\n"
    "\n"
    "Writes the levels of every FILE, in order, as one level list, with the keys of each level\n"
    "and of each file beyond the level layout (a pack's name, a note on a level). A level the\n"
    "puzzle scene cannot play, or a key two files give different values, stops the merge.\n"
    "  -o FILE  the file to write (default standard output)\n",
    Run,
};
