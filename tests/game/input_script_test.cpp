/*
 * Checks how the text of an input script becomes a list of timed events and how bad scripts are
 * refused. Most tests pass the text straight to ParseScript; the last one goes through LoadScript,
 * which reads a file and puts its path in front of the error. Events carry the number of the line
 * they came from, and the tests rely on that number both in the parsed events and in the messages.
 * Problems of any tested kind, in the text or with the file, arrive as platform::FormatError.
 */
#include "input_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "temp_dir.h"

namespace input_script_test {

using app::ParseScript;
using app::ScriptEvent;
using Action = ScriptEvent::Action;
using platform::Key;
using ::testing::HasSubstr;

// Sets only what every event has; the remaining fields keep their defaults until a test fills in
// those its action uses.
ScriptEvent Event(int line, double time, Action action) {
    ScriptEvent event;
    event.line = line;
    event.time = time;
    event.action = action;
    return event;
}

TEST(InputScript, ReadsEveryKindOfLine) {
    const std::string text =
        "# seconds of game time, then the event\n"
        "\n"
        "1.5 tap WaveButton_0\n"
        "  2\ttap 540 900   # a pixel\r\n"
        "2.5 drag OffsetSlider -2.5\n"
        "3 key Backspace\n"
        "3 key RightArrow\n"
        "4 screenshot shots/level.png\n"
        "9.0 quit";
    ScriptEvent tapObject = Event(3, 1.5, Action::TapObject);
    tapObject.target = "WaveButton_0";
    ScriptEvent tapPixel = Event(4, 2, Action::TapPixel);
    tapPixel.pixel = {540, 900};
    ScriptEvent drag = Event(5, 2.5, Action::Drag);
    drag.target = "OffsetSlider";
    drag.value = -2.5f;
    ScriptEvent backspace = Event(6, 3, Action::Key);
    backspace.key = Key::Backspace;
    ScriptEvent right = Event(7, 3, Action::Key);
    right.key = Key::RightArrow;
    ScriptEvent screenshot = Event(8, 4, Action::Screenshot);
    screenshot.target = "shots/level.png";
    // Exact comparison works because times such as 1.5 and the value -2.5 have exact binary forms;
    // a 0.1 in the drag value would need care, being a float here.
    EXPECT_EQ(ParseScript(text),
              (std::vector<ScriptEvent>{tapObject, tapPixel, drag, backspace, right, screenshot,
                                        Event(9, 9, Action::Quit)}));
    EXPECT_TRUE(ParseScript("").empty());
    EXPECT_TRUE(ParseScript("# only a comment\n\n").empty());
}

// The keys the README lists for keyboard play, by the names a script gives them.
TEST(InputScript, NamesTheKeysOfKeyboardPlay) {
    const struct {
        const char* name;
        Key key;
    } cases[] = {{"Tab", Key::Tab},       {"ShiftTab", Key::ShiftTab},
                 {"Return", Key::Return}, {"Space", Key::Space},
                 {"H", Key::H},           {"O", Key::O},
                 {"R", Key::R},           {"X", Key::X}};
    for (const auto& c : cases) {
        const std::vector<ScriptEvent> events = ParseScript(std::string("1 key ") + c.name);
        // Ends the test before events[0] is read from a list that may be empty.
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].key, c.key) << c.name;
    }
}

TEST(InputScript, TypedTextKeepsItsInnerBlanksAndItsLetters) {
    // Blanks around the text are dropped, so "  2,5 " becomes "2,5". In the second line the two
    // blanks between the words stay, while the three before the comment go with it.
    const std::vector<ScriptEvent> events =
        ParseScript("1 type  2,5 \n2 type zażółć  gęślą   # a comment\n3 key Delete\n");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].action, Action::Type);
    EXPECT_EQ(events[0].target, "2,5");
    EXPECT_EQ(events[1].target, "zażółć  gęślą");
    EXPECT_EQ(events[2].key, Key::Delete);
}

TEST(InputScript, RefusesABadLineNamingItAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"tap WaveButton_0", "line 1: the time 'tap' is not a finite number"},
        {"-1 quit", "line 1: the time -1 is negative"},
        {"inf quit", "line 1: the time 'inf' is not a finite number"},
        {"1.5", "line 1: an event is needed after the time"},
        {"1 press A", "line 1: unknown event 'press'"},
        {"1 tap", "line 1: expected \"TIME tap NAME\" or \"TIME tap X Y\""},
        {"1 tap 1 2 3", "line 1: expected \"TIME tap NAME\" or \"TIME tap X Y\""},
        {"1 tap 540 up", "line 1: the y pixel 'up' is not a finite number"},
        {"1 tap -1 5", "line 1: a pixel cannot be negative"},
        {"1 drag OffsetSlider", "line 1: expected \"TIME drag NAME VALUE\""},
        {"1 drag OffsetSlider nan", "line 1: the value 'nan' is not a finite number"},
        {"1 key F1", "line 1: unknown key 'F1'; the keys are Backspace, Escape,"},
        {"1 type", "line 1: expected \"TIME type TEXT\""},
        {"1 type   # only a comment", "line 1: expected \"TIME type TEXT\""},
        {"1 key", "line 1: expected \"TIME key KEY\""},
        {"1 quit now", "line 1: expected \"TIME quit\""},
        {"1 screenshot", "line 1: expected \"TIME screenshot FILE\""},
        {"# header\n\n2 quit\n1 quit", "line 4: the time 1 comes before the time of line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseScript(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const platform::FormatError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(InputScript, AFileIsNamedInItsErrors) {
    TempDir directory;
    const auto file = directory.Path() / "play.txt";
    WriteBytes(file, "1 quit\n2 jump\n");
    try {
        app::LoadScript(file);
        ADD_FAILURE() << "accepted";
    } catch (const platform::FormatError& error) {
        EXPECT_THAT(error.what(), HasSubstr(file.string() + " line 2: unknown event 'jump'"));
    }
    EXPECT_THROW(app::LoadScript(directory.Path() / "missing.txt"), platform::FormatError);
    // A directory can't be read as a script and is refused with the same exception type as a
    // missing file.
    EXPECT_THROW(app::LoadScript(directory.Path()), platform::FormatError);
}

}  // namespace input_script_test
