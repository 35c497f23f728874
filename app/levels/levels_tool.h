#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "core/waves_level.h"
#include "core/waves_level_parser.h"
#include "platform/storage.h"
#include "tool_options.h"

// zarvello-levels: generates level lists with the levels generator and checks level files.
//
// Exit status: 0 on success; 1 when generation fails, a file cannot be read or written or is
// malformed, or a checked level breaks a rule; 2 for a bad command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The whole tool; `arguments` follow the program name. Levels and check reports go to `out`,
// errors and progress to `err`.
int RunLevelsTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

// One command of the tool, each in a file of its own.
struct LevelsCommand {
    const char* name;
    // Its synopsis lines and what it does, as `zarvello-levels CMD --help` prints them.
    const char* usage;
    // Reads its arguments (throwing UsageError) and runs; throws what it cannot do, which
    // RunLevelsTool reports.
    int (*run)(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);
};

extern const LevelsCommand kGenerateCommand;
extern const LevelsCommand kCheckCommand;
extern const LevelsCommand kSolveCommand;
extern const LevelsCommand kEndlessCommand;
extern const LevelsCommand kMergeCommand;
extern const LevelsCommand kCodeCommand;
extern const LevelsCommand kDecodeCommand;
extern const LevelsCommand kDailyCommand;

// A level list written as the levels come, to the -o file (replacing it at Finish, through a
// link, keeping its mode) or to `out` when there is none. Destroyed before Finish, the file is
// left as it was.
class LevelOutput {
  public:
    LevelOutput(const std::optional<std::string>& file, std::ostream& out);

    void Add(const WavesLevel& level, const ExtraKeys& extra = {});
    void Finish(const ExtraKeys& extra = {});

  private:
    std::optional<platform::Storage::OutputFile> file_;
    LevelListWriter writer_;
};
