/*
 * Drives KeyboardFocus with injected keys in a small scene and reads the results from the focus,
 * the ring and a shared list of presses. The fixture builds UI buttons and one scene tile whose
 * callbacks append a name to that list, so a test compares which controls were pressed and in what
 * order. Keys take effect when the engine steps, so each key is injected and followed by a frame.
 * Covering the screen with a panel is how the tests make the focus go away.
 */
#include "presentation/keyboard_focus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "presentation/screen_button.h"
#include "presentation/screen_events_system.h"

namespace keyboard_focus_test {

using platform::Key;
using platform::SceneObject;
using platform::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60;

// Two buttons in the top row (the right one a little higher), one in the middle, and a wave
// tile of the scene below them.
class KeyboardFocusTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared. The engine comes first because the
    // initialisers below create objects in it, and the canvas has to come before the buttons,
    // which are made as its children.
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    std::vector<std::string> pressed;
    platform::Camera& camera = engine.CreateObject("Camera").AddComponent<platform::Camera>();
    ScreenEventsSystem& screenEvents =
        engine.CreateObject("ScreenEventsSystem").AddComponent<ScreenEventsSystem>();
    SceneObject& canvas = MakeCanvas("Canvas", 0);
    platform::Button& left = AddButton("Left", {-300, 400});
    // The two top buttons are 100 high and only 20 apart in height, so they overlap vertically by
    // 80. That makes them one row, read from the left, although the right one is higher.
    platform::Button& right = AddButton("Right", {300, 420});
    platform::Button& middle = AddButton("Middle", {0, 0});
    ScreenButton& wave = AddWave();
    KeyboardFocus& focus = MakeFocus();

    SceneObject& MakeCanvas(const char* name, int order) {
        SceneObject& object = engine.CreateObject(name);
        object.AddComponent<platform::Canvas>().sortingOrder = order;
        return object;
    }

    platform::Button& AddButton(const char* name, Vec2 position) {
        SceneObject& object = engine.CreateObject(name, &canvas);
        auto& rect = object.AddComponent<platform::UiRect>();
        rect.anchoredPosition = position;
        rect.size = {200, 100};
        auto& button = object.AddComponent<platform::Button>();
        // The callback keeps the pointer and not a copy of the text, so the name must outlive the
        // button, as the string literals passed here do.
        button.onClick.Add([this, name] { pressed.push_back(name); });
        return button;
    }

    ScreenButton& AddWave() {
        SceneObject& object = engine.CreateObject("Wave");
        object.SetLocalPosition({0, -3, 0});
        object.AddComponent<platform::BoxCollider2D>();
        auto& tap = object.AddComponent<ScreenButton>();
        tap.onClick.Add([this] { pressed.push_back("Wave"); });
        // A refusal leaves an entry of its own, so a press that the tile turns down would still
        // break the exact comparisons of the list.
        tap.onRefused.Add([this] { pressed.push_back("refused"); });
        return tap;
    }

    KeyboardFocus& MakeFocus() {
        SceneObject& object = engine.CreateObject("KeyboardFocus");
        auto& made = object.AddComponent<KeyboardFocus>();
        // Order 250 puts the ring above both the buttons' canvas at 0 and a covering panel at 10.
        SceneObject& ring = MakeCanvas("Ring", 250);
        made.ring = ring;
        // The index decides the side: 0 is the top bar, 1 the bottom, 2 the left and 3 the right.
        // The ring object is the parent of them all.
        for (auto& bar : made.bars) {
            bar = engine.CreateObject("Bar", &ring).AddComponent<platform::UiRect>();
        }
        return made;
    }

    // Each key gets its own frame, so a second Tab moves on from where the first one left the
    // focus.
    void Press(Key key) {
        platform::Input::InjectKeyDown(key);
        engine.Step(kFrame);
    }
    void Press(const std::vector<Key>& keys) {
        for (Key key : keys) {
            Press(key);
        }
    }
    // A panel's canvas over the whole screen, as every panel has.
    SceneObject& Cover() {
        SceneObject& panel = MakeCanvas("Panel", 10);
        SceneObject& cover = engine.CreateObject("Cover", &panel);
        cover.AddComponent<platform::UiRect>().fillScreen = true;
        cover.AddComponent<platform::Image>();
        return panel;
    }
    bool RingShown() const { return focus.ring->ActiveSelf(); }
};

TEST_F(KeyboardFocusTest, TabWalksTheControlsInReadingOrderAndReturnPressesTheFocusedOne) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::vector<std::string> pressed;
    };
    const Key tab = Key::Tab;
    const Key back = Key::ShiftTab;
    const Case cases[] = {
        {"nothing is focused at first", {Key::Return, Key::Space}, {}},
        {"the top row from the left", {tab, Key::Return}, {"Left"}},
        {"the same row though higher", {tab, tab, Key::Space}, {"Right"}},
        {"the next row", {tab, tab, tab, Key::Return}, {"Middle"}},
        {"the scene's tiles after the UI above them", {tab, tab, tab, tab, Key::Return}, {"Wave"}},
        {"round to the first", {tab, tab, tab, tab, tab, Key::Return}, {"Left"}},
        {"Shift+Tab from nothing takes the last", {back, Key::Return}, {"Wave"}},
        {"Shift+Tab from the first wraps to the last", {tab, back, Key::Return}, {"Wave"}},
        {"the focus stays for the next press", {tab, Key::Return, Key::Return}, {"Left", "Left"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A panel over everything for a frame lets the focus go.
        SceneObject& panel = Cover();
        engine.Step(kFrame);
        // The panel has to be gone before the first key of the case, or it would still cover the
        // controls. The cases share one fixture, so both the focus and the list are reset between
        // them.
        engine.DestroyNow(panel);
        ASSERT_EQ(focus.Focused(), nullptr);
        pressed.clear();
        Press(c.keys);
        EXPECT_EQ(pressed, c.pressed);
    }
}

TEST_F(KeyboardFocusTest, ControlsThatTakeNoPressAreSkippedAndLoseTheFocus) {
    wave.SetInteractable(false);
    middle.interactable = false;
    // Only Left and Right remain, so three Tabs go Left, Right, Left and Return presses Left.
    Press({Key::Tab, Key::Tab, Key::Tab, Key::Return});
    EXPECT_THAT(pressed, ElementsAre("Left")) << "the locked tile and the switched-off button";

    Press(Key::Tab);
    ASSERT_EQ(focus.Focused(), &right);
    EXPECT_TRUE(RingShown());
    // The button is switched off while it holds the focus. The next key must neither press it nor
    // move the focus to another control, so the list keeps its single entry.
    right.interactable = false;
    Press(Key::Return);
    EXPECT_THAT(pressed, ElementsAre("Left"));
    EXPECT_EQ(focus.Focused(), nullptr);
    EXPECT_FALSE(RingShown());
}

TEST_F(KeyboardFocusTest, AScreenThatOpensOverTheFocusStartsWithNone) {
    Press({Key::Tab, Key::Tab});
    ASSERT_EQ(focus.Focused(), &right);
    const platform::ScreenRect ring =
        platform::UI::ScreenRectOf(*focus.bars[0]->Object().Parent()).value();
    EXPECT_GT(ring.Size().x, 0);

    SceneObject& panel = Cover();
    // No key is injected for this frame: being covered is enough to drop the focus.
    engine.Step(kFrame);
    EXPECT_EQ(focus.Focused(), nullptr);
    EXPECT_FALSE(RingShown());
    Press(Key::Return);
    EXPECT_THAT(pressed, IsEmpty()) << "nothing under the panel takes the key";

    engine.DestroyNow(panel);
    Press(Key::Return);
    EXPECT_THAT(pressed, IsEmpty()) << "the screen under it comes back with no focus";
    // Tab starts again at Left. Had the old focus on Right been remembered, it would have gone on
    // to Middle.
    Press({Key::Tab, Key::Return});
    EXPECT_THAT(pressed, ElementsAre("Left"));
}

TEST_F(KeyboardFocusTest, TheRingSurroundsTheFocusedControl) {
    Press(Key::Tab);
    const platform::ScreenRect button = platform::UI::ScreenRectOf(left.Object()).value();
    const platform::ScreenRect top = platform::UI::ScreenRectOf(focus.bars[0]->Object()).value();
    const platform::ScreenRect bottom = platform::UI::ScreenRectOf(focus.bars[1]->Object()).value();
    const platform::ScreenRect leftBar =
        platform::UI::ScreenRectOf(focus.bars[2]->Object()).value();
    const platform::ScreenRect rightBar =
        platform::UI::ScreenRectOf(focus.bars[3]->Object()).value();
    // Screen y grows upwards, so the lower edge of the top bar is compared with the upper edge of
    // the button. The strict comparisons demand a gap on all four sides.
    EXPECT_GT(top.min.y, button.max.y);
    EXPECT_LT(bottom.max.y, button.min.y);
    EXPECT_LT(leftBar.max.x, button.min.x);
    EXPECT_GT(rightBar.min.x, button.max.x);
    EXPECT_LE(top.min.x, leftBar.min.x) << "the corners are closed";
    EXPECT_GE(top.max.x, rightBar.max.x);
}

}  // namespace keyboard_focus_test
