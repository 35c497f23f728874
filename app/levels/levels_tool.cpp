#include "levels_tool.h"

#include <exception>

namespace {

constexpr const char* kUsage =
    "usage: zarvello-levels generate --sections N --waves N --answers N --range LOW HIGH\n"
    "                                --values LOW HIGH [--count N] [--seed S]\n"
    "                                [--search fast|exhaustive|compute] [-o FILE]\n"
    "                                [--unique]\n"
    "       zarvello-levels check FILE [--max-waves N] [--max-samples N] [--bounds LOW HIGH]\n"
    "                                  [--solutions]\n"
    "       zarvello-levels solve FILE\n"
    "       zarvello-levels endless [--first N] [--count N] [-o FILE]\n"
    "       zarvello-levels merge FILE... [-o FILE]\n"
    "       zarvello-levels code FILE\n"
    "       zarvello-levels decode CODE... [-o FILE]\n"
    "       zarvello-levels daily YYYY-MM-DD... [-o FILE]\n"
    "\n"
    "generate  writes COUNT levels of N sections and N waves, N of them answer waves, as a JSON\n"
    "          level list: answer values LOW, LOW + 1, ... up to HIGH of --range, target samples\n"
    "          whole numbers in [LOW, HIGH) of --values, never 0. The same seed gives the same\n"
    "          bytes with the fast and the exhaustive search. --unique draws a level again\n"
    "          until one set of waves solves it and no shifted set is easier.\n"
    "check     prints every way a level of FILE breaks what play needs; the limits are the\n"
    "          puzzle scene's: --max-waves its wave buttons (6), --max-samples the sections\n"
    "          its play area draws (32), --bounds what its sum is clamped to (-5 5).\n"
    "          --solutions also wants one set of waves to solve each level unshifted and no\n"
    "          shifted set to take fewer taps and drags.\n"
    "solve     prints, per level, its waves, answer waves, sections, the sets of waves that\n"
    "          solve it unshifted, the further sets that solve it shifted, and its difficulty.\n"
    "endless   writes COUNT (1) of the game's endless levels from number FIRST (0) on.\n"
    "merge     writes the levels of every FILE, in order, as one level list.\n"
    "code      prints the level code of each level of FILE, one a line.\n"
    "decode    writes the levels of the level codes, in order, as one level list.\n"
    "daily     writes the daily level of each date (UTC), in order, as one level list.\n"
    "\n"
    "exit status: 0 success, 1 failure or broken levels, 2 bad command line\n";

}  // namespace

int RunLevelsTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    try {
        if (arguments.empty()) {
            throw UsageError("a command is needed");
        }
        const std::string& command = arguments.front();
        const auto rest = arguments.subspan(1);
        if (command == "generate") {
            return RunGenerate(ParseGenerateOptions(rest), out, err);
        }
        if (command == "check") {
            return RunCheck(ParseCheckOptions(rest), out, err);
        }
        if (command == "solve") {
            return RunSolve(ParseSolveOptions(rest), out, err);
        }
        if (command == "endless") {
            return RunEndless(ParseEndlessOptions(rest), out, err);
        }
        if (command == "merge") {
            return RunMerge(ParseMergeOptions(rest), out, err);
        }
        if (command == "code") {
            return RunCode(ParseCodeOptions(rest), out, err);
        }
        if (command == "decode") {
            return RunDecode(ParseDecodeOptions(rest), out, err);
        }
        if (command == "daily") {
            return RunDaily(ParseDailyOptions(rest), out, err);
        }
        if (command == "help" || command == "--help" || command == "-h") {
            out << kUsage;
            return kExitOk;
        }
        throw UsageError("unknown command '" + command + "'");
    } catch (const UsageError& error) {
        err << "zarvello-levels: " << error.what() << "\n\n" << kUsage;
        return kExitUsage;
    } catch (const std::exception& error) {
        err << "zarvello-levels: " << error.what() << "\n";
        return kExitFailed;
    }
}
