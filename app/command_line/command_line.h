#pragma once

#include <charconv>
#include <stdexcept>
#include <string>

// What the game and the level tool share in reading their command lines.
namespace command_line {

// A command line that cannot be run; the text names the bad option.
struct UsageError : std::runtime_error {
    explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

// The whole number `text` given to `option`; UsageError when it is not one or does not fit.
template <class Integer>
Integer ParseWhole(const std::string& option, const std::string& text) {
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        throw UsageError(option + ": '" + text + "' is not a whole number in range");
    }
    return value;
}

// "<program> <version>\n", the version the build's project gives.
inline std::string VersionLine(const std::string& program) {
    return program + " " + ZARVELLO_VERSION + "\n";
}

}  // namespace command_line
