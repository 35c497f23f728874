#pragma once

#include <ostream>
#include <span>
#include <string>

#include "core/waves_level.h"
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

// The list as JSON to the file (replaced atomically), or to `out` when there is none.
void WriteLevels(const WavesLevels& levels, const std::optional<std::string>& file,
                 std::ostream& out);

// The commands. They throw what they cannot do; RunLevelsTool reports it.
int RunGenerate(const GenerateOptions& options, std::ostream& out, std::ostream& err);
int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);
int RunSolve(const SolveOptions& options, std::ostream& out, std::ostream& err);
int RunEndless(const EndlessOptions& options, std::ostream& out, std::ostream& err);
int RunMerge(const MergeOptions& options, std::ostream& out, std::ostream& err);
int RunCode(const CodeOptions& options, std::ostream& out, std::ostream& err);
int RunDecode(const DecodeOptions& options, std::ostream& out, std::ostream& err);
int RunDaily(const DailyOptions& options, std::ostream& out, std::ostream& err);
