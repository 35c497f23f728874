/*
 * Injects pointer presses and releases into an engine and counts which world-space buttons fire.
 * The fixture places a camera, the events system and one button with a box collider; taps are
 * given in world coordinates and turned into screen points through the camera. UI panels laid over
 * the play area show when a press is kept from the buttons beneath. The last test does without the
 * fixture, because it needs an engine that starts with no events system.
 */
#include "presentation/screen_events_system.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "pointer_taps.h"
#include "presentation/pointer_over_ui.h"
#include "presentation/screen_button.h"

namespace screen_events_test {

using platform::Vec2;
using platform::Vec3;

constexpr float kFrame = 1.0f / 60;

// Members are built in the order declared: the engine must come before the objects it creates, and
// clicks before the button whose handler refers to it.
class ScreenTaps : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    platform::Camera& camera = engine.CreateObject("Camera").AddComponent<platform::Camera>();
    ScreenEventsSystem& system =
        engine.CreateObject("ScreenEventsSystem").AddComponent<ScreenEventsSystem>();
    int clicks = 0;
    ScreenButton& button = AddButton("Wave", {1, 2}, clicks);

    ScreenButton& AddButton(std::string name, Vec3 position, int& counter) {
        platform::SceneObject& object = engine.CreateObject(std::move(name));
        object.SetLocalPosition(position);
        object.AddComponent<platform::BoxCollider2D>();
        auto& added = object.AddComponent<ScreenButton>();
        // The handler holds a reference, so the counter must live as long as the button can still
        // be clicked.
        added.onClick.Add([&counter] { ++counter; });
        return added;
    }

    // A press in one frame and the release in the next, as a finger taps.
    void Tap(Vec3 world) { TapScreen(engine, camera.WorldToScreenPoint(world)); }

    // A full-screen panel on a canvas in front of the play area.
    platform::SceneObject& AddPanel() {
        platform::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        platform::SceneObject& panel = engine.CreateObject("Panel", &canvas);
        panel.AddComponent<platform::UiRect>().size = platform::UI::kLayoutSize;
        panel.AddComponent<platform::Image>();
        return panel;
    }
};

TEST_F(ScreenTaps, OnlyThePressFiresAndOnlyTheButtonUnderIt) {
    const Vec2 screen = camera.WorldToScreenPoint({1, 2, 0});
    platform::Input::InjectPointerDown(screen);
    engine.Step(kFrame);
    EXPECT_EQ(clicks, 1);
    // Held, then released: nothing more.
    engine.Step(kFrame);
    platform::Input::InjectPointerUp(screen);
    engine.Step(kFrame);
    EXPECT_EQ(clicks, 1);

    Tap({1.6f, 2, 0});  // beside the unit box
    // The box is centred on (1, 2) and reaches 0.5 each way, so x = 1.6 misses, while (1.4, 2.4)
    // is just inside the corner and brings the count to 2.
    Tap({1.4f, 2.4f, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScreenTaps, OverlappingButtonsFireOnlyTheFirstInTreeOrder) {
    int laterClicks = 0;
    // This box spans x from 0.7 to 1.7 and the first one 0.5 to 1.5, so a tap at 1.1 is inside
    // both. The fixture's button was created earlier and wins.
    AddButton("Later", {1.2f, 2, 0}, laterClicks);
    Tap({1.1f, 2, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(laterClicks, 0);
}

TEST_F(ScreenTaps, APressOnAButtonUnderAUiPanelDoesNothing) {
    struct Case {
        const char* name;
        void (*change)(platform::SceneObject& panel);
        int expectedClicks;
    };
    const Case cases[] = {
        {"opaque panel", [](platform::SceneObject&) {}, 0},
        {"transparent panel that takes hits",
         [](platform::SceneObject& panel) {
             // Only the colour changes. Being invisible does not let a press through;
             // raycastTarget in the next case does.
             panel.GetComponent<platform::Image>()->color = {0, 0, 0, 0};
         },
         0},
        {"panel that takes no hits",
         [](platform::SceneObject& panel) {
             panel.GetComponent<platform::Image>()->raycastTarget = false;
         },
         1},
        {"panel switched off", [](platform::SceneObject& panel) { panel.SetActive(false); }, 1},
        {"canvas switched off",
         [](platform::SceneObject& panel) {
             panel.Parent()->GetComponent<platform::Canvas>()->SetEnabled(false);
         },
         1},
        {"group that lets presses through",
         [](platform::SceneObject& panel) {
             panel.AddComponent<platform::CanvasGroup>().blocksRaycasts = false;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SceneObject& panel = AddPanel();
        c.change(panel);
        clicks = 0;
        Tap({1, 2, 0});
        EXPECT_EQ(clicks, c.expectedClicks);
        // Wherever the press reached the button, the pointer must not count as over the UI, and
        // the other way round.
        EXPECT_EQ(Extensions::IsPointerOverUIObject(), c.expectedClicks == 0);
        // Removes the canvas together with its panel at once, so that it cannot cover the button
        // in the next case.
        engine.DestroyNow(*panel.Parent());
    }
}

TEST_F(ScreenTaps, ATapThatClosesAPanelReachesNothingUnderIt) {
    // A button over the wave that closes its panel, as "I agree" does.
    platform::SceneObject& panel = AddPanel();
    platform::SceneObject& close = engine.CreateObject("Close", &panel);
    close.AddComponent<platform::UiRect>().size = platform::UI::kLayoutSize;
    int closes = 0;
    // The handler hides the panel while the tap is still being handled. If the press were checked
    // only against the UI left afterwards, the wave underneath would fire as well.
    close.AddComponent<platform::Button>().onClick.Add([&] {
        ++closes;
        panel.SetActive(false);
    });
    const Vec2 screen = camera.WorldToScreenPoint({1, 2, 0});
    struct Case {
        const char* name;
        // Frames between the press and the release: none when both come before one frame, as
        // a quick tap does on a busy phone.
        int framesHeld;
    };
    for (const Case c :
         {Case{"press and release in one frame", 0}, Case{"released a frame later", 1}}) {
        SCOPED_TRACE(c.name);
        panel.SetActive(true);
        closes = 0;
        clicks = 0;
        platform::Input::InjectPointerDown(screen);
        for (int frame = 0; frame < c.framesHeld; ++frame) {
            engine.Step(kFrame);
        }
        platform::Input::InjectPointerUp(screen);
        engine.Step(kFrame);
        // A second frame after the release would expose a click that arrives late.
        engine.Step(kFrame);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(clicks, 0);
    }
    // With the panel gone the wave takes the next tap.
    Tap({1, 2, 0});
    // The loop cleared the count and its last tap left the panel off, so this 1 comes from the
    // final tap alone.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenTaps, InteractableGatesTapsAndNothingElse) {
    button.SetInteractable(false);
    Tap({1, 2, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.Interactable());

    button.SetInteractable(true);
    Tap({1, 2, 0});
    EXPECT_EQ(clicks, 1);

    // A binding fires whatever the flag says.
    button.SetInteractable(false);
    // Calling OnClick directly skips the interactable check, which belongs to taps, so the count
    // goes from 1 to 2.
    button.OnClick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScreenTaps, AButtonWhoseComponentIsSwitchedOffStillFires) {
    // Unlike the interactable flag, the component's enabled state does not stop a tap.
    button.SetEnabled(false);
    Tap({1, 2, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenTaps, NothingFiresWhileBlockedOrSwitchedOff) {
    system.isActive = false;
    Tap({1, 2, 0});
    EXPECT_EQ(clicks, 0);

    // Turned back on first, so that the second half tests the disabled component alone.
    system.isActive = true;
    system.SetEnabled(false);
    Tap({1, 2, 0});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScreenTaps, AColliderWithoutAButtonIsIgnored) {
    platform::SceneObject& plain = engine.CreateObject("Plain");
    plain.SetLocalPosition({-1, -2, 0});
    plain.AddComponent<platform::BoxCollider2D>();
    Tap({-1, -2, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(engine.Log().Entries().empty());
}

TEST(ScreenEventsSystemCurrent, IsLookedUpAfreshOnEveryRead) {
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    EXPECT_EQ(ScreenEventsSystem::current(), nullptr);
    engine.RegisterScene("Puzzle", [](platform::Engine& e) {
        e.CreateObject("Events").AddComponent<ScreenEventsSystem>();
    });
    engine.OpenScene("Puzzle");
    ScreenEventsSystem* first = ScreenEventsSystem::current();
    ASSERT_NE(first, nullptr);
    // An inactive object's system is not found, although it still exists.
    first->Object().SetActive(false);
    EXPECT_EQ(ScreenEventsSystem::current(), nullptr);

    engine.LoadScene("Puzzle");
    // The load is followed by a frame before the lookup, and the pointer to the first system is
    // not used again. The new system must start active even though the old one's object was
    // switched off.
    engine.Step(kFrame);
    ScreenEventsSystem* fresh = ScreenEventsSystem::current();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isActive);
    EXPECT_TRUE(fresh->Object().ActiveInHierarchy());
}

}  // namespace screen_events_test
