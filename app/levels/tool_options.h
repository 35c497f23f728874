#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "command_line/command_line.h"

// Reading the command lines of zarvello-levels' commands: the pieces every command shares.

using command_line::UsageError;

// One option of a command: how many values follow it, whether the command needs it, and what
// to do with its values.
struct Option {
    std::size_t arity;
    bool required;
    std::function<void(std::span<const std::string>)> apply;
};

// Applies each option to its values. "--name=value" is "--name value" (for an option of two
// values, the second follows as the next argument). Arguments that do not start with "-" go to
// `positional`. Throws UsageError for an unknown option, one given twice, one short of values,
// and for every required option missing, all named in one message.
void ParseOptions(const std::string& command, std::span<const std::string> arguments,
                  const std::map<std::string, Option>& options,
                  const std::function<void(const std::string&)>& positional);

// Refuses every argument that is no option.
std::function<void(const std::string&)> NoArguments(const std::string& command);

// Takes the command's one FILE argument into `file`.
std::function<void(const std::string&)> OneFile(const std::string& command, std::string& file);

// A decimal number in [low, high]; UsageError naming the option otherwise.
float ParseDecimal(const std::string& option, const std::string& text, float low, float high);

// A whole number in [low, high]; UsageError naming the option otherwise.
std::int64_t ParseBounded(const std::string& option, const std::string& text, std::int64_t low,
                          std::int64_t high);

// The -o file, refused when it is a device, pipe or directory, so that nothing is done for a
// file that cannot take it.
std::string ParseOutput(const std::string& text);
