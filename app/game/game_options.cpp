/*
 * Turns the words after the program name into a GameOptions, throwing UsageError at the first one
 * refused. A table pairs each option that takes a value with a lambda that checks the text and
 * stores the result, while plain flags go through a chain of name comparisons. Rules that join two
 * options are checked after the last word, so those two may come in either order.
 */
#include "game_options.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "core/calendar_day.h"
#include "platform/float_text.h"

namespace app {

namespace {

using command_line::ParseWhole;

float ParseFrameTime(const std::string& text) {
    const auto value = platform::TextToFloat(text);
    // The range test is negated as a whole so that NaN, which fails both comparisons, is refused
    // as well. 0 is refused and 1 accepted.
    if (!value || !(*value > 0 && *value <= 1)) {
        throw UsageError("--dt: '" + text + "' is no number of seconds above 0 and up to 1");
    }
    return *value;
}

std::string ParseNonEmpty(const std::string& option, const std::string& text) {
    if (text.empty()) {
        throw UsageError(option + " needs a non-empty value");
    }
    return text;
}

AdsMode ParseAdsMode(const std::string& text) {
    if (text == "house") {
        return AdsMode::House;
    }
    if (text == "none") {
        return AdsMode::None;
    }
    throw UsageError("--ads: '" + text + "' is neither 'house' nor 'none'");
}

std::int32_t ParseDate(const std::string& text) {
    const auto day = ParseCalendarDay(text);
    if (!day) {
        throw UsageError("--date: '" + text + "' is no date YYYY-MM-DD from " +
                         std::to_string(kFirstCalendarYear) + "-01-01 to " +
                         std::to_string(kLastCalendarYear) + "-12-31");
    }
    return *day;
}

}  // namespace

GameOptions ParseGameOptions(std::span<const std::string> arguments) {
    GameOptions options;
    using Apply = std::function<void(const std::string&)>;
    // The lambdas write into the local `options` by reference, so the table must not outlive this
    // call. An option listed here takes a value without further code below.
    const std::map<std::string, Apply> valued{
        {"--scene", [&](const std::string& v) { options.scene = ParseNonEmpty("--scene", v); }},
        {"--dt", [&](const std::string& v) { options.dt = ParseFrameTime(v); }},
        {"--data-dir",
         [&](const std::string& v) { options.dataDir = ParseNonEmpty("--data-dir", v); }},
        {"--seed",
         [&](const std::string& v) { options.seed = ParseWhole<std::uint32_t>("--seed", v); }},
        {"--levels", [&](const std::string& v) { options.levels = ParseNonEmpty("--levels", v); }},
        {"--levels-out",
         [&](const std::string& v) { options.levelsOut = ParseNonEmpty("--levels-out", v); }},
        {"--frames",
         [&](const std::string& v) { options.frames = ParseWhole<std::uint64_t>("--frames", v); }},
        {"--script", [&](const std::string& v) { options.script = ParseNonEmpty("--script", v); }},
        {"--ads", [&](const std::string& v) { options.ads = ParseAdsMode(v); }},
        {"--screenshot",
         [&](const std::string& v) { options.screenshot = ParseNonEmpty("--screenshot", v); }},
        {"--level-code",
         [&](const std::string& v) { options.levelCode = ParseNonEmpty("--level-code", v); }},
        {"--date", [&](const std::string& v) { options.date = ParseDate(v); }},
    };
    std::set<std::string> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        // --name=value is --name value.
        std::optional<std::string> value;
        // Only the first '=' splits, so "--levels=a=b.json" gives the value "a=b.json". A word
        // without the leading "--" stays whole.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != name.npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        // The name is compared after the split, so "--dt=1 --dt 1" counts as a repeat.
        if (!seen.insert(name).second) {
            throw UsageError(name + " is given twice");
        }
        const auto found = valued.find(name);
        if (value && found == valued.end()) {
            throw UsageError(name + " takes no value");
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--verbose") {
            options.verbose = true;
        } else if (name == "--check-taps") {
            options.checkTaps = true;
        } else if (found != valued.end()) {
            // "--scene=" does have a value, an empty one, so it passes here and ParseNonEmpty
            // refuses it.
            if (!value && i + 1 == arguments.size()) {
                throw UsageError(name + " needs a value");
            }
            // Stepping `i` keeps the loop from reading the value as an option. The next word is
            // taken whatever it looks like: "--seed -1" hands "-1" to ParseWhole.
            found->second(value ? *value : arguments[++i]);
        } else {
            throw UsageError("unknown argument '" + name + "'");
        }
    }
    if (options.checkTaps && !options.script) {
        throw UsageError("--check-taps checks a script's taps: give --script too");
    }
    if (options.headless && options.screenshot) {
        throw UsageError("--screenshot needs the window: leave out --headless");
    }
    return options;
}

}  // namespace app
