#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

namespace app {

// One line of an input script: at `time` seconds of game time, one of
//   tap NAME          press and release the primary pointer on the named object or UI control
//   tap X Y           press and release at a screen pixel (origin bottom left, y up)
//   drag NAME VALUE   drag the named slider's handle to the value
//   key KEY           press a key (Backspace, Escape, Return, Space, LeftArrow, Tab, ShiftTab, ...)
//   type TEXT         type the text (UTF-8): the rest of the line after the blanks that follow
//                     "type", trailing blanks left out; it cannot hold "#"
//   quit              quit the game
// Words are separated by spaces or tabs; "#" starts a comment to the end of the line, and blank
// lines are skipped. Times never go down from one line to the next.
struct ScriptEvent {
    enum class Action { TapObject, TapPixel, Drag, Key, Type, Screenshot, Quit };

    // From 1, for messages.
    int line = 0;
    double time = 0;
    Action action = Action::Quit;
    // The object of TapObject and Drag, the file of Screenshot, the text of Type.
    std::string target;
    // The pixel of TapPixel.
    platform::Vec2 pixel;
    // The slider value of Drag.
    float value = 0;
    platform::Key key = platform::Key::Backspace;

    friend bool operator==(const ScriptEvent&, const ScriptEvent&) = default;
};

// The events of a script's text. Throws platform::FormatError naming the line and the problem.
std::vector<ScriptEvent> ParseScript(std::string_view text);

// The script file's events. Throws platform::FormatError naming the file and the line, or the
// file when it cannot be read.
std::vector<ScriptEvent> LoadScript(const std::filesystem::path& file);

}  // namespace app
