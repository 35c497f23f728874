/*
 * Picks a command by the first argument, hands it the remaining ones and turns the outcome into an
 * exit status. Version and help requests are answered before a command runs. Failures arrive here
 * as exceptions, so a command can throw from any depth and still end in one message on err.
 */
#include "levels_tool.h"

#include <algorithm>
#include <array>
#include <exception>

namespace {

const std::array<const LevelsCommand*, 8> kCommands{
    &kGenerateCommand, &kCheckCommand, &kSolveCommand,  &kEndlessCommand,
    &kMergeCommand,    &kCodeCommand,  &kDecodeCommand, &kDailyCommand};

constexpr const char* kUsage =
    "usage: zarvello-levels COMMAND [OPTIONS]\n"
    "       zarvello-levels COMMAND --help\n"
    "       zarvello-levels --version\n"
    "\n"
    "generate  writes levels of a shape drawn by the levels generator\n"
    "check     names every way a level of a file breaks what play needs\n"
    "solve     prints the sets of waves that solve each level, and its difficulty\n"
    "endless   writes the game's endless levels\n"
    "merge     writes the levels of several files as one list\n"
    "code      prints the level code of each level of a file\n"
    "decode    writes the levels of level codes as one list\n"
    "daily     writes the daily levels of dates\n"
    "\n"
    "Options take their values as --option VALUE or --option=VALUE.\n"
    "exit status: 0 success, 1 failure or broken levels, 2 bad command line\n";

// Looks at every argument, wherever it stands, so a --help placed where an option's value belongs
// also counts.
bool AsksForHelp(std::span<const std::string> arguments) {
    return std::ranges::any_of(arguments, [](const std::string& argument) {
        return argument == "--help" || argument == "-h";
    });
}

}  // namespace

int RunLevelsTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    // Declared outside the try so that the handlers can tell whether a command had been matched
    // when the exception came.
    const LevelsCommand* command = nullptr;
    try {
        if (arguments.empty()) {
            throw UsageError("a command is needed");
        }
        const std::string& name = arguments.front();
        if (name == "--version") {
            out << command_line::VersionLine("zarvello-levels");
            return kExitOk;
        }
        if (name == "help" || name == "--help" || name == "-h") {
            out << kUsage;
            return kExitOk;
        }
        // The comparison is exact and case-sensitive; an abbreviation of a command's name is
        // unknown.
        const auto found = std::ranges::find_if(
            kCommands, [&name](const LevelsCommand* c) { return name == c->name; });
        if (found == kCommands.end()) {
            throw UsageError("unknown command '" + name + "'");
        }
        command = *found;
        const auto rest = arguments.subspan(1);
        // Tested before run parses anything, so help is printed even when the other arguments are
        // wrong.
        if (AsksForHelp(rest)) {
            out << command->usage;
            return kExitOk;
        }
        return command->run(rest, out, err);
    } catch (const UsageError& error) {
        // With no command matched yet the general usage follows the message; afterwards it is that
        // command's own.
        err << "zarvello-levels: " << error.what() << "\n\n" << (command ? command->usage : kUsage);
        return kExitUsage;
    } catch (const std::exception& error) {
        err << "zarvello-levels: " << error.what() << "\n";
        return kExitFailed;
    }
}
