#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "core/level_check.h"
#include "generation/levels_generator.h"

// The command line of zarvello-levels, read into records.

using command_line::UsageError;

struct GenerateOptions {
    std::int32_t sections = 0;
    std::int32_t waves = 0;
    std::int32_t answers = 0;
    float range[2] = {};
    std::int32_t values[2] = {};
    std::int32_t count = 1;
    // None: a seed from the system, reported so the run can be repeated.
    std::optional<std::uint32_t> seed;
    SearchMode search = SearchMode::Fast;
    // Draw each level again until it has one solution and no easier shifted one.
    bool unique = false;
    // None: standard output.
    std::optional<std::string> output;
};

struct CheckOptions {
    std::string file;
    // The puzzle scene's own by default.
    LevelLimits limits;
    // Also refuse levels without exactly one solution or with an easier shifted one.
    bool solutions = false;
};

struct SolveOptions {
    std::string file;
};

struct EndlessOptions {
    std::int32_t first = 0;
    std::int32_t count = 1;
    // None: standard output.
    std::optional<std::string> output;
};

struct MergeOptions {
    std::vector<std::string> files;
    // None: standard output.
    std::optional<std::string> output;
};

struct CodeOptions {
    std::string file;
};

struct DecodeOptions {
    std::vector<std::string> codes;
    // None: standard output.
    std::optional<std::string> output;
};

struct DailyOptions {
    // Days of core/calendar_day.h, in the order given.
    std::vector<std::int32_t> days;
    // None: standard output.
    std::optional<std::string> output;
};

// The arguments after the command name. Throw UsageError.
GenerateOptions ParseGenerateOptions(std::span<const std::string> arguments);
CheckOptions ParseCheckOptions(std::span<const std::string> arguments);
SolveOptions ParseSolveOptions(std::span<const std::string> arguments);
EndlessOptions ParseEndlessOptions(std::span<const std::string> arguments);
MergeOptions ParseMergeOptions(std::span<const std::string> arguments);
CodeOptions ParseCodeOptions(std::span<const std::string> arguments);
DecodeOptions ParseDecodeOptions(std::span<const std::string> arguments);
DailyOptions ParseDailyOptions(std::span<const std::string> arguments);
