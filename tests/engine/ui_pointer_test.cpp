/*
 * Drives UI controls with injected pointer events and checks what they report back. The fixture
 * builds a canvas with a button, a toggle and a slider afresh for every test, and its listeners
 * gather clicks in a counter and slider values in a list for the tests to compare. The helpers
 * inject one event and then run one frame, so the UI has handled it before the next check; a test
 * that injects directly has to step the engine itself. Some tests also ask the UI which control a
 * point reaches, or which one is held.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace ui_pointer_test {

using platform::SceneObject;
namespace UI = platform::UI;
using platform::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Input = platform::Input;

constexpr float kFrame = 1.0f / 60;

// A canvas with a button left of the centre, a toggle right of it and a slider at the bottom,
// all in the middle row of a 1080 × 1920 screen.
class UiPointer : public ::testing::Test {
  protected:
    // Members are initialised in declaration order, so the engine has to come first, then the
    // canvas, then the controls that AddControl() hangs under it.
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    SceneObject& canvas = MakeCanvas();
    SceneObject& buttonObject = AddControl("Button", {-300, 0}, {200, 100});
    platform::Button& button = buttonObject.AddComponent<platform::Button>();
    platform::Toggle& toggle =
        AddControl("Toggle", {300, 0}, {100, 100}).AddComponent<platform::Toggle>();
    platform::Slider& slider = MakeSlider();
    int clicks = 0;
    std::vector<float> values;

    // Screen points: a control's offset added to the centre (540, 960), so the button at (-300, 0)
    // is pressed at (240, 960). kOutside touches none of the three controls.
    static constexpr Vec2 kButton{240, 960};
    static constexpr Vec2 kToggle{840, 960};
    static constexpr Vec2 kOutside{540, 1500};

    // The listeners go on after MakeSlider() has set the range, so nothing from that setup can
    // land in values.
    void SetUp() override {
        button.onClick.Add([this] { ++clicks; });
        slider.onValueChanged.Add([this](float value) { values.push_back(value); });
    }

    SceneObject& MakeCanvas() {
        SceneObject& object = engine.CreateObject("Canvas");
        object.AddComponent<platform::Canvas>();
        return object;
    }

    SceneObject& AddControl(const char* name, Vec2 position, Vec2 size,
                            SceneObject* parent = nullptr) {
        SceneObject& object = engine.CreateObject(name, parent ? parent : &canvas);
        auto& rect = object.AddComponent<platform::UiRect>();
        rect.anchoredPosition = position;
        rect.size = size;
        return object;
    }

    // Spans x 140 … 940 at y 460, for values 0 … 8 in whole numbers.
    platform::Slider& MakeSlider() {
        auto& added = AddControl("Slider", {0, -500}, {800, 40}).AddComponent<platform::Slider>();
        added.maxValue = 8;
        added.wholeNumbers = true;
        return added;
    }

    void Press(Vec2 at) {
        Input::InjectPointerDown(at);
        engine.Step(kFrame);
    }
    void Move(Vec2 to) {
        Input::InjectPointerMove(to);
        engine.Step(kFrame);
    }
    void Release(Vec2 at) {
        Input::InjectPointerUp(at);
        engine.Step(kFrame);
    }
    void Click(Vec2 at) {
        Press(at);
        Release(at);
    }
};

TEST_F(UiPointer, AButtonClicksOnTheReleaseOverIt) {
    Press(kButton);
    EXPECT_EQ(clicks, 0);
    Release(kButton);
    EXPECT_EQ(clicks, 1);

    // Both in one frame.
    Input::InjectPointerDown(kButton);
    Input::InjectPointerUp(kButton);
    // One step has to handle both events in order, so that a tap shorter than a frame still
    // counts.
    engine.Step(kFrame);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointer, AClickNeedsThePressAndTheReleaseOnTheSameControl) {
    // Three gestures that must not click: off the button, onto it from empty space, and onto it
    // from another control.
    Press(kButton);
    Move(kOutside);
    Release(kOutside);
    Press(kOutside);
    Release(kButton);
    Press(kToggle);
    Release(kButton);
    EXPECT_EQ(clicks, 0);
    // The toggle starts on, so finding it still on shows that the press that slid away did not
    // flip it.
    EXPECT_TRUE(toggle.IsOn());

    // Sliding off and back before the release still clicks.
    Press(kButton);
    Move(kOutside);
    // No move back comes first: the position of the release alone decides.
    Release(kButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, APressOnALabelIsAPressOnTheControlAboveIt) {
    // Sits in the middle of the button, so the label is what lies under kButton and the press has
    // to pass up to its parent.
    AddControl("Label", {0, 0}, {100, 50}, &buttonObject).AddComponent<platform::Text>();
    Click(kButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, ControlsThatAreNotInteractableTakeThePressButDoNothing) {
    auto& group = canvas.AddComponent<platform::CanvasGroup>();
    struct Case {
        const char* name;
        // Points at the live flag, so that one loop body can switch either the control or the
        // group.
        bool* interactable;
    };
    const Case cases[] = {{"control", &button.interactable}, {"group above", &group.interactable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        *c.interactable = false;
        Click(kButton);
        EXPECT_EQ(clicks, 0);
        *c.interactable = true;
        // The refused click must leave nothing behind: with the flag back on, the very next one
        // counts.
        Click(kButton);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(UiPointer, AToggleFlipsOnEveryClickAndAnnouncesIt) {
    std::vector<bool> states;
    toggle.onValueChanged.Add([&states](bool on) { states.push_back(on); });
    Click(kToggle);
    Click(kToggle);
    toggle.interactable = false;
    Click(kToggle);
    // On at first, so two clicks give off and then on; the third falls while the toggle is not
    // interactable and announces nothing.
    EXPECT_THAT(states, ElementsAre(false, true));
}

TEST_F(UiPointer, ASliderTakesTheValueUnderThePressAndFollowsTheDrag) {
    Press({640, 460});  // 5/8 of the way
    EXPECT_EQ(slider.Value(), 5);
    Move({240, 470});
    Move({0, 2000});  // beyond the left end, far off the slider: still dragged
    // The release sets a value as well: x 940 is the right end, hence 8, although no move went
    // there.
    Release({940, 0});
    Move({540, 460});  // released: no longer followed
    // With 100 px to a step, x 240 gives (240 - 140) / 100 = 1, and x 0 is held at the minimum 0.
    // A fifth entry would mean that the move after the release was still followed.
    EXPECT_THAT(values, ElementsAre(5, 1, 0, 8));
    EXPECT_EQ(slider.Value(), 8);
}

TEST_F(UiPointer, ASliderTakesAPressAnywhereOnItsKnobAtBothEnds) {
    // The knob is 32 px wide (0.8 of the 40 px height), centred on the ends at x 140 and 940.
    struct Case {
        const char* name;
        float start;
        float x;
        bool taken;
        float value;
    };
    // Half the knob is 16 px, so at the left end it reaches x 124: 126 is taken and 122 is not. At
    // the right end it reaches 956, between 954 and 958. The second case shows that the area at
    // one end counts even while the knob stands at the other.
    const Case cases[] = {
        {"on the left half of the knob at rest", 0, 126, true, 0},
        {"on the left half of the knob, from the far end", 8, 126, true, 0},
        {"past the knob on the left", 8, 122, false, 8},
        {"on the right half of the knob at the right end", 8, 954, true, 8},
        {"past the knob on the right", 0, 958, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider.SetValueWithoutNotify(c.start);
        // Asked before the click, which may move the knob. Where a taken press leaves the value as
        // it was, as at 954 with the slider at 8, only this check tells it from a miss.
        EXPECT_EQ(platform::UI::ControlAt({c.x, 460}) == &slider, c.taken);
        Click({c.x, 460});
        EXPECT_EQ(slider.Value(), c.value);
    }
}

TEST_F(UiPointer, ASliderThatIsNotInteractableIgnoresPressesAndStopsADrag) {
    slider.interactable = false;
    Click({640, 460});
    EXPECT_THAT(values, IsEmpty());

    slider.interactable = true;
    Press({640, 460});
    slider.interactable = false;
    Move({240, 460});
    slider.interactable = true;
    Move({340, 460});
    Release({340, 460});
    // The move made while the flag was off ended the drag, and turning the flag back on does not
    // resume it: x 340 would have added a 2.
    EXPECT_THAT(values, ElementsAre(5));
}

TEST_F(UiPointer, PressesGoToTheTopmostElementOnly) {
    SceneObject& front = engine.CreateObject("Front");
    front.AddComponent<platform::Canvas>().sortingOrder = 1;
    // Fills the screen and has no control of its own, so a press stops here instead of falling
    // through to the button.
    AddControl("Cover", {0, 0}, {1080, 1920}, &front).AddComponent<platform::Image>();
    Click(kButton);
    EXPECT_EQ(clicks, 0);
    front.GetComponent<platform::Canvas>()->SetEnabled(false);
    Click(kButton);
    EXPECT_EQ(clicks, 1);
}

// What a key acting for a control asks: whether a press at its middle would take it now.
TEST_F(UiPointer, AControlIsReachableOnlyWhereAPressWouldTakeIt) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool reachable;
    };
    SceneObject& front = engine.CreateObject("Front");
    front.AddComponent<platform::Canvas>().sortingOrder = 1;
    SceneObject& cover = AddControl("Cover", {0, 0}, {1080, 1920}, &front);
    cover.AddComponent<platform::Image>();
    auto& group = canvas.AddComponent<platform::CanvasGroup>();
    const Case cases[] = {
        {"in the open", [] {}, true},
        {"under another canvas's cover", [&] { front.SetActive(true); }, false},
        {"its own flag off", [&] { button.interactable = false; }, false},
        {"an enclosing group not interactable", [&] { group.interactable = false; }, false},
        {"under a label of its own",
         [&] {
             // As large as the button, so it covers the middle. It stays for the next case too,
             // which expects false because the button is switched off.
             AddControl("Label", {}, {200, 100}, &buttonObject).AddComponent<platform::Text>();
         },
         true},
        {"switched off", [&] { button.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what earlier cases switched. The front canvas is created active, so even the
        // first case needs this.
        front.SetActive(false);
        button.interactable = true;
        button.SetEnabled(true);
        group.interactable = true;
        c.change();
        EXPECT_EQ(UI::Reachable(button), c.reachable);
    }
}

}  // namespace ui_pointer_test

namespace ui_pointer_test {

// What a button or toggle is drawn as: pressed while the press that took it is held over it.
TEST_F(UiPointer, AControlIsHeldWhileItsPressStaysOverIt) {
    struct Step {
        const char* what;
        void (*inject)(Vec2);
        Vec2 at;
        const platform::Component* held;
    };
    // One running sequence, not separate cases: each row starts from the pointer state the row
    // before it left. A pressed slider is not reported as held, hence its null.
    const Step steps[] = {
        {"pressed", Input::InjectPointerDown, kButton, &button},
        {"slid off", Input::InjectPointerMove, kOutside, nullptr},
        {"back on", Input::InjectPointerMove, kButton, &button},
        {"released", Input::InjectPointerUp, kButton, nullptr},
        {"a toggle pressed", Input::InjectPointerDown, kToggle, &toggle},
        {"its release", Input::InjectPointerUp, kToggle, nullptr},
        {"the slider pressed", Input::InjectPointerDown, {540, 460}, nullptr},
        {"and released", Input::InjectPointerUp, {540, 460}, nullptr},
    };
    for (const Step& step : steps) {
        step.inject(step.at);
        engine.Step(kFrame);
        EXPECT_EQ(platform::UI::HeldControl(), step.held) << step.what;
    }
    // Sliding off and back before the release makes one click; the toggle and slider presses add
    // none.
    EXPECT_EQ(clicks, 1);
}

}  // namespace ui_pointer_test
