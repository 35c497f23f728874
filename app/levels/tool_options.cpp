/*
 * Turns a command's arguments into calls on its option table and checks the values those options
 * take. ParseOptions walks the arguments once, applying each option as soon as its values are
 * collected, and looks for missing required options at the end. The value parsers are meant to be
 * called from an option's apply, and they report bad text by throwing UsageError, as the walk
 * itself does.
 */
#include "tool_options.h"

#include <set>
#include <vector>

#include "platform/float_text.h"
#include "platform/storage.h"

namespace {

// "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // For three names the separators are "", ", " and " and "; for two, "" and " and ".
        // Testing i == 0 first keeps a single name bare.
        text += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

void ParseOptions(const std::string& command, std::span<const std::string> arguments,
                  const std::map<std::string, Option>& options,
                  const std::function<void(const std::string&)>& positional) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < arguments.size();) {
        std::string name = arguments[i];
        std::vector<std::string> values;
        // Only names with two dashes are split, at the first "=": "--a=b=c" gives the name "--a"
        // and the value "b=c", while "-o=x" is looked up whole. The value is copied before resize
        // cuts it off.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != name.npos) {
            values.push_back(name.substr(equals + 1));
            name.resize(equals);
        }
        const auto found = options.find(name);
        if (found == options.end()) {
            // A lone "-" is refused here too, so it cannot stand for a file.
            if (name.starts_with("-")) {
                throw UsageError("unknown option '" + name + "' for " + command);
            }
            positional(name);
            ++i;
            continue;
        }
        // The name has already lost its "=value", so "--n=1 --n 2" counts as twice.
        if (!seen.insert(name).second) {
            throw UsageError(name + " is given twice");
        }
        const Option& option = found->second;
        if (option.arity == 0 && !values.empty()) {
            throw UsageError(name + " takes no value");
        }
        ++i;
        // Following arguments are taken whatever they look like, which lets a negative number be a
        // value. A value from "=" already counts towards the arity.
        while (values.size() < option.arity && i < arguments.size()) {
            values.push_back(arguments[i++]);
        }
        if (values.size() < option.arity) {
            throw UsageError(name + " needs " + std::to_string(option.arity) +
                             (option.arity == 1 ? " value" : " values"));
        }
        option.apply(values);
    }
    std::vector<std::string> missing;
    // The map is sorted, so missing options are named in name order, not table order.
    for (const auto& [name, option] : options) {
        if (option.required && !seen.contains(name)) {
            missing.push_back(name);
        }
    }
    if (!missing.empty()) {
        throw UsageError(command + " needs " + Listed(missing));
    }
}

std::function<void(const std::string&)> NoArguments(const std::string& command) {
    return [command](const std::string& argument) {
        throw UsageError(command + " takes no argument '" + argument + "'");
    };
}

std::function<void(const std::string&)> OneFile(const std::string& command, std::string& file) {
    // Holds file by reference, so the caller's string must outlive the returned function; command
    // is copied.
    return [command, &file](const std::string& argument) {
        if (!file.empty()) {
            throw UsageError(command + " takes one file, not also '" + argument + "'");
        }
        file = argument;
    };
}

float ParseDecimal(const std::string& option, const std::string& text, float low, float high) {
    const auto value = platform::TextToFloat(text);
    if (!value) {
        throw UsageError(option + ": '" + text + "' is not a number");
    }
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(*value >= low && *value <= high)) {
        throw UsageError(option + ": " + text + " is outside " + platform::FloatToText(low) +
                         " to " + platform::FloatToText(high));
    }
    return *value;
}

std::int64_t ParseBounded(const std::string& option, const std::string& text, std::int64_t low,
                          std::int64_t high) {
    const auto value = command_line::ParseWhole<std::int64_t>(option, text);
    if (value < low || value > high) {
        throw UsageError(option + ": " + text + " is outside " + std::to_string(low) + " to " +
                         std::to_string(high));
    }
    return value;
}

std::string ParseOutput(const std::string& text) {
    if (const auto problem = platform::Storage::OutputFileProblem(text)) {
        throw UsageError("-o: " + *problem);
    }
    return text;
}
