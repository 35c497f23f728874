#include "tool_options.h"

#include <functional>
#include <limits>
#include <map>
#include <set>

#include "core/calendar_day.h"
#include "platform/float_text.h"
#include "platform/storage.h"

namespace {

using command_line::ParseWhole;

float ParseDecimal(const std::string& option, const std::string& text) {
    const auto value = platform::TextToFloat(text);
    if (!value) {
        throw UsageError(option + ": '" + text + "' is not a number");
    }
    return *value;
}

std::int32_t ParseCount(const std::string& option, const std::string& text) {
    const auto value = ParseWhole<std::int32_t>(option, text);
    if (value < 0) {
        throw UsageError(option + ": " + text + " is negative");
    }
    return value;
}

// The -o file, refused up front when it is a device, pipe or directory, so nothing is generated
// for a file that cannot take it.
std::string ParseOutput(const std::string& text) {
    if (const auto problem = platform::Storage::OutputFileProblem(text)) {
        throw UsageError("-o: " + *problem);
    }
    return text;
}

SearchMode ParseSearch(const std::string& text) {
    static const std::map<std::string, SearchMode> modes{{"fast", SearchMode::Fast},
                                                         {"exhaustive", SearchMode::Exhaustive},
                                                         {"compute", SearchMode::Compute}};
    const auto found = modes.find(text);
    if (found == modes.end()) {
        throw UsageError("--search: '" + text + "' is none of fast, exhaustive, compute");
    }
    return found->second;
}

struct Option {
    std::size_t arity;
    bool required;
    std::function<void(std::span<const std::string>)> apply;
};

// Applies each option to its values; arguments not starting with "--" (or "-o") go to
// `positional`, which refuses them by default.
void ParseOptions(const std::string& command, std::span<const std::string> arguments,
                  const std::map<std::string, Option>& options,
                  const std::function<void(const std::string&)>& positional) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < arguments.size();) {
        const std::string& name = arguments[i];
        const auto found = options.find(name);
        if (found == options.end()) {
            if (name.starts_with("-")) {
                throw UsageError("unknown option '" + name + "' for " + command);
            }
            positional(name);
            ++i;
            continue;
        }
        if (!seen.insert(name).second) {
            throw UsageError(name + " is given twice");
        }
        const Option& option = found->second;
        if (arguments.size() - i - 1 < option.arity) {
            throw UsageError(name + " needs " + std::to_string(option.arity) +
                             (option.arity == 1 ? " value" : " values"));
        }
        option.apply(arguments.subspan(i + 1, option.arity));
        i += 1 + option.arity;
    }
    for (const auto& [name, option] : options) {
        if (option.required && !seen.contains(name)) {
            throw UsageError(command + " needs " + name);
        }
    }
}

// Takes the command's one FILE argument into `file`.
std::function<void(const std::string&)> OneFile(const std::string& command, std::string& file) {
    return [command, &file](const std::string& argument) {
        if (!file.empty()) {
            throw UsageError(command + " takes one file, not also '" + argument + "'");
        }
        file = argument;
    };
}

}  // namespace

GenerateOptions ParseGenerateOptions(std::span<const std::string> arguments) {
    GenerateOptions o;
    const auto whole = [](std::int32_t& target, const char* name) {
        return [&target, name](std::span<const std::string> v) {
            target = ParseWhole<std::int32_t>(name, v[0]);
        };
    };
    const std::map<std::string, Option> options{
        {"--sections", {1, true, whole(o.sections, "--sections")}},
        {"--waves", {1, true, whole(o.waves, "--waves")}},
        {"--answers", {1, true, whole(o.answers, "--answers")}},
        {"--range",
         {2, true,
          [&](auto v) {
              o.range[0] = ParseDecimal("--range", v[0]);
              o.range[1] = ParseDecimal("--range", v[1]);
          }}},
        {"--values",
         {2, true,
          [&](auto v) {
              o.values[0] = ParseWhole<std::int32_t>("--values", v[0]);
              o.values[1] = ParseWhole<std::int32_t>("--values", v[1]);
          }}},
        {"--count", {1, false, [&](auto v) { o.count = ParseCount("--count", v[0]); }}},
        {"--seed", {1, false, [&](auto v) { o.seed = ParseWhole<std::uint32_t>("--seed", v[0]); }}},
        {"--search", {1, false, [&](auto v) { o.search = ParseSearch(v[0]); }}},
        {"--unique", {0, false, [&](auto) { o.unique = true; }}},
        {"-o", {1, false, [&](auto v) { o.output = ParseOutput(v[0]); }}},
    };
    ParseOptions("generate", arguments, options, [](const std::string& argument) {
        throw UsageError("generate takes no argument '" + argument + "'");
    });
    return o;
}

CheckOptions ParseCheckOptions(std::span<const std::string> arguments) {
    CheckOptions o;
    const std::map<std::string, Option> options{
        {"--max-waves",
         {1, false, [&](auto v) { o.limits.maxWaves = ParseCount("--max-waves", v[0]); }}},
        {"--max-samples",
         {1, false, [&](auto v) { o.limits.maxSamples = ParseCount("--max-samples", v[0]); }}},
        {"--bounds",
         {2, false,
          [&](auto v) {
              o.limits.minSample = ParseDecimal("--bounds", v[0]);
              o.limits.maxSample = ParseDecimal("--bounds", v[1]);
              if (!(o.limits.minSample <= o.limits.maxSample)) {
                  throw UsageError("--bounds: " + v[0] + " is above " + v[1]);
              }
          }}},
        {"--solutions", {0, false, [&](auto) { o.solutions = true; }}},
    };
    ParseOptions("check", arguments, options, OneFile("check", o.file));
    if (o.file.empty()) {
        throw UsageError("check needs a FILE");
    }
    return o;
}

SolveOptions ParseSolveOptions(std::span<const std::string> arguments) {
    SolveOptions o;
    ParseOptions("solve", arguments, {}, OneFile("solve", o.file));
    if (o.file.empty()) {
        throw UsageError("solve needs a FILE");
    }
    return o;
}

EndlessOptions ParseEndlessOptions(std::span<const std::string> arguments) {
    EndlessOptions o;
    const std::map<std::string, Option> options{
        {"--first", {1, false, [&](auto v) { o.first = ParseCount("--first", v[0]); }}},
        {"--count", {1, false, [&](auto v) { o.count = ParseCount("--count", v[0]); }}},
        {"-o", {1, false, [&](auto v) { o.output = ParseOutput(v[0]); }}},
    };
    ParseOptions("endless", arguments, options, [](const std::string& argument) {
        throw UsageError("endless takes no argument '" + argument + "'");
    });
    if (o.count > std::numeric_limits<std::int32_t>::max() - o.first) {
        throw UsageError("--first and --count go past the last endless level");
    }
    return o;
}

MergeOptions ParseMergeOptions(std::span<const std::string> arguments) {
    MergeOptions o;
    const std::map<std::string, Option> options{
        {"-o", {1, false, [&](auto v) { o.output = ParseOutput(v[0]); }}},
    };
    ParseOptions("merge", arguments, options,
                 [&](const std::string& argument) { o.files.push_back(argument); });
    if (o.files.empty()) {
        throw UsageError("merge needs at least one FILE");
    }
    return o;
}

CodeOptions ParseCodeOptions(std::span<const std::string> arguments) {
    CodeOptions o;
    ParseOptions("code", arguments, {}, OneFile("code", o.file));
    if (o.file.empty()) {
        throw UsageError("code needs a FILE");
    }
    return o;
}

DecodeOptions ParseDecodeOptions(std::span<const std::string> arguments) {
    DecodeOptions o;
    const std::map<std::string, Option> options{
        {"-o", {1, false, [&](auto v) { o.output = v[0]; }}},
    };
    ParseOptions("decode", arguments, options,
                 [&](const std::string& argument) { o.codes.push_back(argument); });
    if (o.codes.empty()) {
        throw UsageError("decode needs at least one CODE");
    }
    return o;
}

DailyOptions ParseDailyOptions(std::span<const std::string> arguments) {
    DailyOptions o;
    const std::map<std::string, Option> options{
        {"-o", {1, false, [&](auto v) { o.output = v[0]; }}},
    };
    ParseOptions("daily", arguments, options, [&](const std::string& argument) {
        const auto day = ParseCalendarDay(argument);
        if (!day) {
            throw UsageError("daily: '" + argument + "' is no date YYYY-MM-DD from " +
                             std::to_string(kFirstCalendarYear) + "-01-01 to " +
                             std::to_string(kLastCalendarYear) + "-12-31");
        }
        o.days.push_back(*day);
    });
    if (o.days.empty()) {
        throw UsageError("daily needs at least one DATE");
    }
    return o;
}
