/*
 * Reads an input script into a list of events whose times never go down. LoadScript fetches the
 * file and hands its text to ParseScript, which cuts it into lines, splits each into words and has
 * ParseLine build one event from them. Problems inside a line travel as LineError; ParseScript
 * adds the line number and LoadScript the file name, so a caller of LoadScript sees a single
 * FormatError with both.
 */
#include "input_script.h"

#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "platform/errors.h"
#include "platform/float_text.h"
#include "platform/storage.h"

namespace app {

namespace {

using platform::Key;

constexpr std::array<std::pair<std::string_view, Key>, 21> kKeys{{
    {"Backspace", Key::Backspace},
    {"Escape", Key::Escape},
    {"Return", Key::Return},
    {"Space", Key::Space},
    {"LeftArrow", Key::LeftArrow},
    {"RightArrow", Key::RightArrow},
    {"UpArrow", Key::UpArrow},
    {"Delete", Key::Delete},
    {"1", Key::Digit1},
    {"2", Key::Digit2},
    {"3", Key::Digit3},
    {"4", Key::Digit4},
    {"5", Key::Digit5},
    {"6", Key::Digit6},
    {"Tab", Key::Tab},
    {"ShiftTab", Key::ShiftTab},
    {"H", Key::H},
    {"O", Key::O},
    {"R", Key::R},
    {"X", Key::X},
    {"DownArrow", Key::DownArrow},
}};
// This relies on DownArrow being the last key and on the values counting up from 0: its value 20
// plus 1 matches the 21 entries.
static_assert(kKeys.size() == static_cast<std::size_t>(Key::DownArrow) + 1,
              "every key needs a script name");

std::string KeyNames() {
    std::string names;
    for (const auto& [name, key] : kKeys) {
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return names;
}

// The views point into the script's text, which must outlive them. Counting "\r" as a blank lets
// files with Windows line ends read the same.
std::vector<std::string_view> Words(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) {
            return words;
        }
        // For a word that ends the line this is npos: substr cuts the oversized count to what is
        // left, and the next search from npos finds nothing, which ends the loop.
        const std::size_t end = line.find_first_of(" \t\r", at);
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// Not a std::exception on purpose of scope: it stays within this file, and ParseScript catches it
// by this type to add the line number.
struct LineError {
    std::string what;
};

float Number(std::string_view word, const char* what) {
    const std::optional<float> value = platform::TextToFloat(word);
    // A NaN time would slip past both the negative test and the order test, since its comparisons
    // are false, so it has to stop here.
    if (!value || !std::isfinite(*value)) {
        throw LineError{std::string(what) + " '" + std::string(word) + "' is not a finite number"};
    }
    return *value;
}

void ExpectWords(const std::vector<std::string_view>& words, std::size_t count, const char* usage) {
    if (words.size() != count) {
        throw LineError{"expected \"" + std::string(usage) + "\""};
    }
}

// Needs at least one word, which ParseScript ensures by skipping blank lines.
ScriptEvent ParseLine(const std::vector<std::string_view>& words) {
    ScriptEvent event;
    event.time = Number(words[0], "the time");
    if (event.time < 0) {
        throw LineError{"the time " + std::string(words[0]) + " is negative"};
    }
    if (words.size() < 2) {
        throw LineError{"an event is needed after the time"};
    }
    const std::string_view action = words[1];
    if (action == "tap") {
        // The word count alone picks the kind of tap: "1 tap 5" taps an object named "5", while "1
        // tap 5 8" taps a pixel.
        if (words.size() == 3) {
            event.action = ScriptEvent::Action::TapObject;
            event.target = words[2];
            return event;
        }
        // The inner quotes pair with those ExpectWords puts around the usage, so each of the two
        // forms appears quoted in the message.
        ExpectWords(words, 4, "TIME tap NAME\" or \"TIME tap X Y");
        event.action = ScriptEvent::Action::TapPixel;
        event.pixel = {Number(words[2], "the x pixel"), Number(words[3], "the y pixel")};
        if (event.pixel.x < 0 || event.pixel.y < 0) {
            throw LineError{"a pixel cannot be negative"};
        }
        return event;
    }
    if (action == "drag") {
        ExpectWords(words, 4, "TIME drag NAME VALUE");
        event.action = ScriptEvent::Action::Drag;
        event.target = words[2];
        event.value = Number(words[3], "the value");
        return event;
    }
    if (action == "key") {
        ExpectWords(words, 3, "TIME key KEY");
        event.action = ScriptEvent::Action::Key;
        for (const auto& [name, key] : kKeys) {
            if (name == words[2]) {
                event.key = key;
                return event;
            }
        }
        throw LineError{"unknown key '" + std::string(words[2]) + "'; the keys are " + KeyNames()};
    }
    if (action == "type") {
        // Unlike the other events this one has no upper word count, but words[2] must exist
        // because the text starts there.
        if (words.size() < 3) {
            throw LineError{"expected \"TIME type TEXT\""};
        }
        // The words are views into the line, so the text keeps the blanks between them.
        const char* end = words.back().data() + words.back().size();
        event.action = ScriptEvent::Action::Type;
        event.target = std::string(words[2].data(), end);
        return event;
    }
    if (action == "screenshot") {
        ExpectWords(words, 3, "TIME screenshot FILE");
        event.action = ScriptEvent::Action::Screenshot;
        event.target = words[2];
        return event;
    }
    if (action == "quit") {
        ExpectWords(words, 2, "TIME quit");
        event.action = ScriptEvent::Action::Quit;
        return event;
    }
    throw LineError{"unknown event '" + std::string(action) +
                    "'; the events are tap, drag, key, type, screenshot, quit"};
}

}  // namespace

std::vector<ScriptEvent> ParseScript(std::string_view text) {
    std::vector<ScriptEvent> events;
    int number = 0;
    std::size_t start = 0;
    // With "<=" a final line without a newline and an empty text both end cleanly. For "1 quit\n",
    // 7 characters long, `start` goes 0, 7, 8: the pass at 7 sees an empty line and is skipped.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Counted before blank lines are skipped, so the number matches the line in the file.
        ++number;
        const std::vector<std::string_view> words = Words(text.substr(start, end - start));
        start = end + 1;
        if (words.empty()) {
            continue;
        }
        try {
            ScriptEvent event = ParseLine(words);
            // Equal times are allowed, and such events keep their order in the script.
            if (!events.empty() && event.time < events.back().time) {
                throw LineError{"the time " + std::string(words[0]) +
                                " comes before the time of line " +
                                std::to_string(events.back().line)};
            }
            event.line = number;
            events.push_back(std::move(event));
        } catch (const LineError& error) {
            throw platform::FormatError("line " + std::to_string(number) + ": " + error.what);
        }
    }
    return events;
}

std::vector<ScriptEvent> LoadScript(const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = platform::Storage::ReadFile(file);
    } catch (const std::exception& error) {
        // Rethrown as FormatError, the type RunGame catches around the script to refuse the run.
        throw platform::FormatError(file.string() + ": cannot be read: " + error.what());
    }
    if (!text) {
        throw platform::FormatError(file.string() + ": no such file");
    }
    try {
        return ParseScript(*text);
    } catch (const platform::FormatError& error) {
        throw platform::FormatError(file.string() + " " + error.what());
    }
}

}  // namespace app
