/*
 * Checks where UI elements land on the screen, which of them a point hits, and how sliders turn
 * positions into values. Tests build a small tree under a canvas and ask platform::UI about it,
 * mostly without stepping the engine, since rectangles are worked out on request. Screen points
 * have their origin at the bottom left with y upwards. Tests that set no screen size rely on a new
 * engine's screen being 1080 × 1920, whose centre is (540, 960).
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/render2d.h"
#include "platform/ui.h"

namespace ui_layout_test {

using platform::SceneObject;
using platform::ScreenRect;
using platform::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builders for the trees under test. The engine is new for each test, so a screen size set in one
// does not carry over to the next.
class UiLayout : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};

    SceneObject& AddCanvas(const char* name, int sortingOrder = 0) {
        SceneObject& object = engine.CreateObject(name);
        object.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    // The position is the offset of the rectangle's centre from the anchor, and the anchor is a
    // fraction of the parent: {0, 0} is its bottom-left corner, {1, 0} its bottom-right, and the
    // default its middle.
    SceneObject& AddRect(const char* name, SceneObject& parent, Vec2 position, Vec2 size,
                         Vec2 anchor = {0.5f, 0.5f}) {
        SceneObject& object = engine.CreateObject(name, &parent);
        auto& rect = object.AddComponent<platform::UiRect>();
        rect.anchoredPosition = position;
        rect.size = size;
        rect.anchor = anchor;
        return object;
    }

    SceneObject& AddImage(const char* name, SceneObject& parent, Vec2 position, Vec2 size) {
        SceneObject& object = AddRect(name, parent, position, size);
        object.AddComponent<platform::Image>();
        return object;
    }

    // Throws when the object has no screen rectangle, so a badly built tree fails the test instead
    // of comparing garbage.
    static ScreenRect RectOf(const SceneObject& object) {
        return platform::UI::ScreenRectOf(object).value();
    }
};

TEST_F(UiLayout, TheLayoutIsScaledUniformlyAndCentredOnAnyScreen) {
    SceneObject& canvas = AddCanvas("Canvas");
    // A 200 × 100 box, its centre 100 units right of the bottom-left corner and 300 up.
    SceneObject& box = AddRect("Box", canvas, {100, 300}, {200, 100}, {0, 0});
    struct Case {
        int width;
        int height;
        ScreenRect canvas;
        ScreenRect box;
    };
    // The scale is the smaller of the two ratios of screen to layout. For 1920 × 1800 these are
    // 1.78 and 0.9375, so the layout is 1012.5 wide and (1920 − 1012.5) / 2 = 453.75 is left at
    // each side. The box's centre is then at 453.75 + 100 × 0.9375 = 547.5, with 93.75 to either
    // side. The numbers are exact in binary, so they can be compared for equality.
    const Case cases[] = {
        {1080, 1920, {{0, 0}, {1080, 1920}}, {{0, 250}, {200, 350}}},
        // Half the size: scale 0.5.
        {540, 960, {{0, 0}, {540, 960}}, {{0, 125}, {100, 175}}},
        // Wider: scale 1, bars at the sides.
        {1280, 1920, {{100, 0}, {1180, 1920}}, {{100, 250}, {300, 350}}},
        // Wider but short of landscape: scale 0.9375 from the height, bars at the sides.
        {1920, 1800, {{453.75f, 0}, {1466.25f, 1800}}, {{453.75f, 234.375f}, {641.25f, 328.125f}}},
        // Landscape: the landscape layout, 1920 × 1080, at scale 0.5.
        {960, 540, {{0, 0}, {960, 540}}, {{0, 125}, {100, 175}}},
        // Landscape and wider still: scale 1 from the height, bars at the sides.
        {2320, 1080, {{200, 0}, {2120, 1080}}, {{200, 250}, {400, 350}}},
        // Taller: scale 1, bars at the top and bottom.
        {1080, 2400, {{0, 240}, {1080, 2160}}, {{0, 490}, {200, 590}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // No step follows, so the rectangles below must already reflect the new size.
        platform::Screen::SetSize(c.width, c.height);
        const ScreenRect canvasRect = RectOf(canvas);
        const ScreenRect boxRect = RectOf(box);
        EXPECT_EQ(canvasRect.min, c.canvas.min);
        EXPECT_EQ(canvasRect.max, c.canvas.max);
        EXPECT_EQ(boxRect.min, c.box.min);
        EXPECT_EQ(boxRect.max, c.box.max);
    }
}

TEST_F(UiLayout, ABackdropFillsTheWholeScreenBarsIncluded) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& panel = AddRect("Panel", canvas, {200, 0}, {400, 400});
    SceneObject& cover = AddImage("Cover", panel, {50, 50}, {10, 10});
    // From here on the cover's own position, its size of 10 × 10 and the panel it sits in no
    // longer decide its rectangle.
    cover.GetComponent<platform::UiRect>()->fillScreen = true;
    SceneObject& onCover = AddImage("OnCover", cover, {0, 0}, {100, 100});
    // The first size fits the landscape layout exactly. The second leaves bars of 300 at the top
    // and bottom, so there the point (2, 2) lies in a bar.
    for (const Vec2 screen : {Vec2{1920, 1080}, Vec2{1080, 2520}}) {
        platform::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        const ScreenRect rect = RectOf(cover);
        EXPECT_EQ(rect.min, (Vec2{0, 0}));
        EXPECT_EQ(rect.max, screen);
        // A press in a bar lands on the backdrop.
        EXPECT_THAT(platform::UI::RaycastAll({2, 2}), ElementsAre(&cover));
        // What lies on it keeps the layout's scale.
        EXPECT_FLOAT_EQ(RectOf(onCover).Size().x, RectOf(panel).Size().x / 4);
    }
}

TEST_F(UiLayout, AnchorsOffsetsAndScalesComposeDownTheTree) {
    SceneObject& canvas = AddCanvas("Canvas");
    // If this size were used, each rectangle below would be placed inside a box of 10 × 10.
    canvas.AddComponent<platform::UiRect>().size = {10, 10};  // a root canvas's own rect is unused
    SceneObject& panel = AddRect("Panel", canvas, {0, -460}, {1000, 1000}, {0.5f, 1});
    // The scale works around the panel's centre, so the centre stays and the size halves. It also
    // halves the offsets and sizes of everything below the panel.
    panel.SetLocalScale({0.5f, 0.5f, 1});
    // An element without a rectangle passes its parent's on, so the corner's anchor refers to the
    // panel.
    SceneObject& group = engine.CreateObject("Group", &panel);  // no rect: the panel's
    SceneObject& corner = AddRect("Corner", group, {20, 40}, {100, 60}, {1, 0});

    // Panel: centred at (540, 1920 − 460), 500 × 500 on screen.
    EXPECT_EQ(RectOf(panel).min, (Vec2{290, 1210}));
    EXPECT_EQ(RectOf(panel).max, (Vec2{790, 1710}));
    EXPECT_EQ(RectOf(group).min, RectOf(panel).min);
    // Corner: at the panel's bottom right (790, 1210) plus (20, 40) × 0.5, 50 × 30.
    EXPECT_EQ(RectOf(corner).Centre(), (Vec2{800, 1230}));
    EXPECT_EQ(RectOf(corner).Size(), (Vec2{50, 30}));

    // An object outside a canvas has no place on the screen, which is an empty result and not an
    // error.
    EXPECT_FALSE(platform::UI::ScreenRectOf(engine.CreateObject("Loose")).has_value());
}

TEST_F(UiLayout, HitsListEveryElementTopmostFirst) {
    SceneObject& back = AddCanvas("Back");
    SceneObject& front = AddCanvas("Front", 5);
    SceneObject& panel = AddImage("Panel", back, {0, 0}, {1080, 1920});
    SceneObject& label = AddRect("Label", panel, {0, 0}, {300, 100});
    label.AddComponent<platform::Text>();
    SceneObject& button = AddRect("Button", back, {0, 0}, {400, 200});
    button.AddComponent<platform::Button>();
    SceneObject& overlay = AddImage("Overlay", front, {0, 0}, {200, 200});
    AddImage("Elsewhere", front, {400, 0}, {100, 100});

    // The canvas with the higher sorting order comes first. Within a canvas, later siblings lie
    // above earlier ones together with their children, and a child lies above its parent. So the
    // button comes before the label although the label is deeper in the tree.
    EXPECT_THAT(platform::UI::RaycastAll({540, 960}),
                ElementsAre(&overlay, &button, &label, &panel));
    // At x = 720 the overlay (440 to 640) and the label (390 to 690) are missed, while the button
    // (340 to 740) is still hit.
    EXPECT_THAT(platform::UI::RaycastAll({540 + 180, 960}), ElementsAre(&button, &panel));
}

TEST_F(UiLayout, OnlyElementsThatTakeHitsAreListed) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& groupRoot = AddRect("Group", canvas, {0, 0}, {1080, 1920});
    struct Case {
        const char* name;
        // A plain function pointer, so the set-up lambdas cannot capture and are given what they
        // change.
        void (*setUp)(SceneObject& element, SceneObject& group);
        bool listed;
    };
    // The element starts with an image that takes hits. The rows for controls switch that off
    // first, to show that a slider or toggle takes hits by itself. A group counts only while it is
    // enabled, and its transparency does not matter.
    const Case cases[] = {
        {"image", [](SceneObject&, SceneObject&) {}, true},
        {"image without hits",
         [](SceneObject& e, SceneObject&) {
             e.GetComponent<platform::Image>()->raycastTarget = false;
         },
         false},
        {"image switched off",
         [](SceneObject& e, SceneObject&) { e.GetComponent<platform::Image>()->SetEnabled(false); },
         false},
        {"label without hits",
         [](SceneObject& e, SceneObject&) {
             e.GetComponent<platform::Image>()->raycastTarget = false;
             e.AddComponent<platform::Text>().raycastTarget = false;
         },
         false},
        {"slider with no picture",
         [](SceneObject& e, SceneObject&) {
             e.GetComponent<platform::Image>()->raycastTarget = false;
             e.AddComponent<platform::Slider>();
         },
         true},
        {"toggle with no picture",
         [](SceneObject& e, SceneObject&) {
             e.GetComponent<platform::Image>()->raycastTarget = false;
             e.AddComponent<platform::Toggle>();
         },
         true},
        {"inactive", [](SceneObject& e, SceneObject&) { e.SetActive(false); }, false},
        {"group letting hits through",
         [](SceneObject&, SceneObject& g) {
             g.AddComponent<platform::CanvasGroup>().blocksRaycasts = false;
         },
         false},
        {"group switched off",
         [](SceneObject&, SceneObject& g) {
             auto& group = g.AddComponent<platform::CanvasGroup>();
             group.blocksRaycasts = false;
             group.SetEnabled(false);
         },
         true},
        {"transparent group that blocks",
         [](SceneObject&, SceneObject& g) { g.AddComponent<platform::CanvasGroup>().alpha = 0; },
         true},
        {"canvas switched off",
         [](SceneObject&, SceneObject& g) {
             // The group's parent is the canvas, and switching that off removes everything beneath
             // it.
             g.Parent()->GetComponent<platform::Canvas>()->SetEnabled(false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& element = AddImage("Element", groupRoot, {0, 0}, {100, 100});
        c.setUp(element, groupRoot);
        const std::vector<SceneObject*> hits = platform::UI::RaycastAll({540, 960});
        if (c.listed) {
            EXPECT_THAT(hits, ElementsAre(&element));
        } else {
            EXPECT_THAT(hits, IsEmpty());
        }
        // The rows share one group and one canvas, so each row has to undo its changes. The
        // element goes at once, the added groups are destroyed, and a step of zero length follows
        // so that they are gone before the next row.
        engine.DestroyNow(element);
        for (auto* group : groupRoot.GetComponents<platform::CanvasGroup>()) {
            engine.Destroy(*group);
        }
        engine.Step(0);
        canvas.GetComponent<platform::Canvas>()->SetEnabled(true);
    }
}

TEST_F(UiLayout, ASliderMapsItsWidthOntoItsRange) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& object = AddRect("Slider", canvas, {0, 0}, {400, 40});
    auto& slider = object.AddComponent<platform::Slider>();
    // The width of 400 covers a range of 4, so one unit of value is 100 on screen: x = 640 is 300
    // from the left end and gives -2 + 3 = 1.
    slider.minValue = -2;
    slider.maxValue = 2;
    // The slider spans x 340 … 740 at y 960.
    EXPECT_FLOAT_EQ(platform::UI::SliderValueAt(slider, {340, 0}), -2);
    EXPECT_FLOAT_EQ(platform::UI::SliderValueAt(slider, {640, 0}), 1);
    // Positions beyond the ends are clamped to the range. The height is ignored: y = 0 lies well
    // below the slider, as it may during a drag.
    EXPECT_FLOAT_EQ(platform::UI::SliderValueAt(slider, {2000, 0}), 2);
    // The way back from value to point: -1 is one unit from the minimum, 340 + 100 = 440. The 9
    // below is clamped to 2 and gives the right end.
    EXPECT_EQ(platform::UI::SliderScreenPoint(slider, -1), (Vec2{440, 960}));
    EXPECT_EQ(platform::UI::SliderScreenPoint(slider, 9), (Vec2{740, 960}));
    slider.wholeNumbers = true;
    EXPECT_FLOAT_EQ(platform::UI::SliderValueAt(slider, {600, 0}), 1);  // 0.6 rounds up

    // Without a canvas there is no width to map, so the call throws instead of returning some
    // value.
    auto& loose = engine.CreateObject("Loose").AddComponent<platform::Slider>();
    EXPECT_THROW(platform::UI::SliderValueAt(loose, {0, 0}), platform::InvalidOperationError);
}

TEST(SliderValue, IsClampedRoundedAndAnnouncedOnlyWhenItChanges) {
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    auto& slider = engine.CreateObject("Slider").AddComponent<platform::Slider>();
    slider.minValue = -3;
    slider.maxValue = 3;
    slider.wholeNumbers = true;
    std::vector<float> changes;
    slider.onValueChanged.Add([&changes](float value) { changes.push_back(value); });
    // 1.4 gives 1, and 1.2 gives 1 again and stays silent. Both 2.5 and -2.5 go to the even
    // neighbour, 2 and -2. 3.5 and -9 end at the limits 3 and -3. Six calls thus make five
    // announcements.
    for (const float value : {1.4f, 1.2f, 2.5f, 3.5f, -9.0f, -2.5f}) {
        slider.SetValue(value);
    }
    EXPECT_THAT(changes, ElementsAre(1, 2, 3, -3, -2));
    // Rounding applies here as well, so 0.2 is stored as 0, but the listener is not called and the
    // count stays at five.
    slider.SetValueWithoutNotify(0.2f);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(changes.size(), 5u);
    // Comparisons with NaN are false, so clamping could let it through; it has to be refused
    // outright.
    EXPECT_THROW(slider.SetValue(std::numeric_limits<float>::quiet_NaN()), platform::ArgumentError);
}

}  // namespace ui_layout_test
