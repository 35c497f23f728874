// Text fields: focus by a press, editing by characters, and the keyboard kept from the game
// while a field has it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "pointer_taps.h"

namespace ui_input_field_test {

using platform::Key;
using platform::SceneObject;
using ::testing::ElementsAre;
namespace Input = platform::Input;

// Length of the step the tests advance by. Injected input takes effect in the next step, so each
// helper steps once.
constexpr float kFrame = 1.0f / 60;

// Two fields one above the other on a 1080 × 1920 canvas, and a key reader standing in for the
// back key's listener.
class InputFieldTest : public ::testing::Test {
  protected:
    // The members below are initialised in the order they are declared, and each needs those
    // before it: the canvas needs the engine, the fields need the canvas and the references need
    // the fields. Reordering them would read objects that do not exist yet.
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    SceneObject& canvas = MakeCanvas();
    SceneObject& firstObject = AddField("First", 200);
    SceneObject& secondObject = AddField("Second", -200);
    platform::InputField& first = *firstObject.GetComponent<platform::InputField>();
    platform::InputField& second = *secondObject.GetComponent<platform::InputField>();
    std::vector<std::string> ended;

    void SetUp() override {
        // Just the first field reports here, so `ended` says nothing about the second one.
        first.onEndEdit.Add([this](const std::string& text) { ended.push_back(text); });
    }

    SceneObject& MakeCanvas() {
        SceneObject& object = engine.CreateObject("Canvas");
        object.AddComponent<platform::Canvas>();
        return object;
    }

    SceneObject& AddField(const char* name, float y) {
        SceneObject& object = engine.CreateObject(name, &canvas);
        auto& rect = object.AddComponent<platform::UiRect>();
        // The tests put the centres at 200 and -200. With a height of 100 that leaves a gap of 300
        // units, so a press on one field cannot touch the other.
        rect.anchoredPosition = {0, y};
        rect.size = {600, 100};
        object.AddComponent<platform::InputField>();
        return object;
    }

    // Types in one frame and reports whether the game still saw the key.
    bool Press(Key key) {
        // The field handles the key during the step, so what GetKeyDown says afterwards shows
        // whether the field took it: false means the game did not see it.
        Input::InjectKeyDown(key);
        engine.Step(kFrame);
        return Input::GetKeyDown(key);
    }
    void TypeText(const std::string& text) {
        Input::InjectText(text);
        engine.Step(kFrame);
    }
};

TEST_F(InputFieldTest, APressFocusesAndAPressElsewhereEndsTheEditing) {
    // The text is set before the press, so the caret has a place to go: behind the one character.
    first.SetTextWithoutNotify("6");
    ClickUi(engine, firstObject);
    EXPECT_TRUE(first.IsFocused());
    EXPECT_EQ(first.CaretPosition(), 1u);
    TypeText("4");
    EXPECT_EQ(first.Text(), "64");

    // One press both ends the first field's editing, which reports its text once, and focuses the
    // second.
    ClickUi(engine, secondObject);
    EXPECT_FALSE(first.IsFocused());
    EXPECT_TRUE(second.IsFocused());
    EXPECT_THAT(ended, ElementsAre("64"));
    TypeText("x");
    EXPECT_EQ(first.Text(), "64");
    EXPECT_EQ(second.Text(), "x");

    // This point lies on neither field, so the press leaves no field focused.
    TapScreen(engine, {540, 1800});
    EXPECT_EQ(platform::UI::FocusedInputField(), nullptr);
}

TEST_F(InputFieldTest, PolishLettersAreEditedAsCharacters) {
    ClickUi(engine, firstObject);
    // Six characters but ten bytes in UTF-8, so a caret that counted bytes would stand at 10.
    TypeText("zażółć");
    EXPECT_EQ(first.CaretPosition(), 6u);
    EXPECT_FALSE(Press(Key::Backspace));
    EXPECT_EQ(first.Text(), "zażół");
    // The caret goes from 5 to 3, between "ż" and "ó". Delete then takes the "ó" after it and
    // Backspace the "ż" before it, which leaves the caret at 2, where "ę" is inserted.
    Press(Key::LeftArrow);
    Press(Key::LeftArrow);
    EXPECT_EQ(first.CaretPosition(), 3u);
    Press(Key::Delete);
    EXPECT_EQ(first.Text(), "zażł");
    Press(Key::Backspace);
    EXPECT_EQ(first.Text(), "zał");
    TypeText("ę");
    EXPECT_EQ(first.Text(), "zaęł");
    EXPECT_EQ(first.CaretPosition(), 3u);
}

TEST_F(InputFieldTest, EditingStopsAtTheEnds) {
    first.SetTextWithoutNotify("ab");
    first.ActivateInputField();
    // Activating the field puts the caret at the end, so there is nothing after it to delete or to
    // move over.
    Press(Key::Delete);
    Press(Key::RightArrow);
    EXPECT_EQ(first.Text(), "ab");
    EXPECT_EQ(first.CaretPosition(), 2u);
    // Four presses for two characters; the last two meet an empty field.
    for (int i = 0; i < 4; ++i) {
        Press(Key::Backspace);
    }
    EXPECT_EQ(first.Text(), "");
    Press(Key::LeftArrow);
    EXPECT_EQ(first.CaretPosition(), 0u);
}

TEST_F(InputFieldTest, TextAndKeysOfOneFrameApplyInTheirOrder) {
    first.ActivateInputField();
    // Text and keys share one order. "12" loses its 2 and then gains the 3. Applying the text
    // first and the key afterwards would give "12".
    Input::InjectText("12");
    Input::InjectKeyDown(Key::Backspace);
    Input::InjectText("3");
    engine.Step(kFrame);
    EXPECT_EQ(first.Text(), "13");
}

TEST_F(InputFieldTest, AHeldKeyRepeatsInTheFieldButIsNoNewPress) {
    first.SetTextWithoutNotify("abc");
    first.ActivateInputField();
    Input::InjectKeyRepeat(Key::Backspace);
    Input::InjectKeyRepeat(Key::Backspace);
    engine.Step(kFrame);
    EXPECT_EQ(first.Text(), "a");
    first.DeactivateInputField();
    // Without a focused field the repeat goes nowhere. If it counted as a press, holding Backspace
    // past the end of editing would trigger the back key.
    Input::InjectKeyRepeat(Key::Backspace);
    engine.Step(kFrame);
    EXPECT_FALSE(Input::GetKeyDown(Key::Backspace));
}

TEST_F(InputFieldTest, ControlCharactersAndBrokenUtf8AreDropped) {
    first.ActivateInputField();
    // The literal is split because "c" is a hexadecimal digit and would otherwise join the \xFF
    // escape. \xC5\xBC is a whole "ż", while the second \xC5 has no following byte and is dropped
    // without taking its neighbours along.
    TypeText(
        "a\tb\x7f\xC5\xBC\xC5\n\xFF"
        "c");
    EXPECT_EQ(first.Text(), "abżc");
    EXPECT_EQ(first.CaretPosition(), 4u);
    // Text set by code passes through the same filter as typed text.
    first.SetTextWithoutNotify("x\x01y");
    EXPECT_EQ(first.Text(), "xy");
}

// Characters that show nothing would make "4" read as something else than it looks.
TEST_F(InputFieldTest, InvisibleCharactersAreDropped) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"1\u202E2", "12"},            // right-to-left override
        {"\u200B3", "3"},              // zero-width space
        {"\uFEFF4", "4"},              // byte order mark
        {"5\u200D\u2066", "5"},        // zero-width joiner, left-to-right isolate
        {"-\u00AD6", "-6"},            // soft hyphen
        {"7\U000E0041", "7"},          // a tag character
        {"2,5 \u00B1", "2,5 \u00B1"},  // visible ones stay
    };
    // Each row is checked by both routes, typing and setting, starting from an empty field so that
    // the row before leaves nothing behind.
    for (const auto& c : cases) {
        first.SetTextWithoutNotify("");
        first.ActivateInputField();
        TypeText(c.typed);
        EXPECT_EQ(first.Text(), c.kept) << c.typed;
        first.SetTextWithoutNotify(c.typed);
        EXPECT_EQ(first.Text(), c.kept) << c.typed;
    }
}

TEST_F(InputFieldTest, AFieldHoldsAtMostItsLimitOfCharacters) {
    first.characterLimit = 4;
    first.ActivateInputField();
    TypeText("ab");
    // Two places are free, so "ż" and "ó" go in and the rest is dropped. The result is four
    // characters in six bytes.
    TypeText("żółw");
    EXPECT_EQ(first.Text(), "abżó") << "cut by characters, not bytes";
    TypeText("x");
    EXPECT_EQ(first.Text(), "abżó");
    // Removing "ó" frees one place, and of "xyz" just the "x" fits.
    Press(Key::Backspace);
    TypeText("xyz");
    EXPECT_EQ(first.Text(), "abżx");
    first.SetTextWithoutNotify(std::string(100000, '9'));
    EXPECT_EQ(first.Text(), "9999");
    EXPECT_EQ(first.CaretPosition(), 4u);
}

TEST_F(InputFieldTest, ReturnEndsTheEditingAndTheKeysReachTheGameAgain) {
    first.ActivateInputField();
    EXPECT_FALSE(Press(Key::RightArrow));
    // Return ends the editing, yet the field still consumes it; otherwise the game would react to
    // the same press.
    EXPECT_FALSE(Press(Key::Return));
    EXPECT_FALSE(first.IsFocused());
    EXPECT_THAT(ended, ElementsAre(""));
    EXPECT_TRUE(Press(Key::Backspace)) << "no field has the keyboard: Backspace is the back key";
    EXPECT_TRUE(Press(Key::RightArrow));
}

TEST_F(InputFieldTest, AFieldThatGoesAwayGivesUpTheKeyboard) {
    first.ActivateInputField();
    // Deactivating the object drops the focus at once, before a step has run.
    firstObject.SetActive(false);
    EXPECT_EQ(platform::UI::FocusedInputField(), nullptr);
    EXPECT_TRUE(Press(Key::Backspace));

    second.ActivateInputField();
    // This is a plain flag with no code behind the assignment, so the focus is dropped in the next
    // step. That step must still let the game see its Backspace.
    second.interactable = false;
    EXPECT_TRUE(Press(Key::Backspace));
    EXPECT_EQ(platform::UI::FocusedInputField(), nullptr);
    // Losing the focus this way is not the end of an edit, so the first field's listener is not
    // called.
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, AFieldThatTakesNoInputIsNotFocusedByAPress) {
    first.interactable = false;
    ClickUi(engine, firstObject);
    EXPECT_FALSE(first.IsFocused());
}

}  // namespace ui_input_field_test
