/*
 * Plays the entry and exit of the options panel in frames of 0.05 s and checks alpha, scales and
 * interactability along the way. The entry starts by itself once the panel is created: the
 * background fades in, and 0.1 s later the frame and rows scale up and the controls begin to work.
 * The exit shrinks frame and rows first, fades the background after 0.25 s and then destroys the
 * panel. While either one runs, a call to FadeOut is ignored, so tests let the entry settle before
 * they ask for the exit.
 */
#include "presentation/options_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "animation_host.h"
#include "platform/ui.h"

namespace options_panel_test {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

// At 4 per second a frame moves alpha or scale by 0.2, which gives the round values below.
constexpr float kFrame = 0.05f;

class OptionsPanelChoreography : public AnimationTest {
  protected:
    // A Ref turns false once its object is destroyed, which is how the tests see that the panel is
    // gone.
    Ref<UI::OptionsPanel> panel;
    Ref<SceneObject> frame;
    Ref<SceneObject> first;
    Ref<SceneObject> second;

    // The panel as its template builds it, with a frame and the given number of scalable rows.
    void Spawn(int scalables) {
        // Background, frame and rows are wired inside the template because the panel hides them as
        // soon as it is created.
        const platform::Template layout("OptionsPanel", [scalables](SceneObject& root) {
            platform::Engine& e = root.GetEngine();
            root.AddComponent<platform::CanvasGroup>();
            auto& options = root.AddComponent<UI::OptionsPanel>();
            auto& background = e.CreateObject("Background", &root).AddComponent<platform::Image>();
            // The alpha of 0.7 is neither end of the fade: creation clears it to 0 and the entry
            // takes it to 1.
            background.color = {0.1f, 0.1f, 0.2f, 0.7f};
            options.background = background;
            SceneObject& box = e.CreateObject("Frame", &root);
            options.frame = box.AddComponent<platform::UiRect>();
            for (int i = 0; i < scalables; ++i) {
                options.scalable.push_back(e.CreateObject("Row" + std::to_string(i), &box)
                                               .AddComponent<platform::UiRect>());
            }
        });
        SceneObject& root = engine.Instantiate(layout);
        panel = root.GetComponent<UI::OptionsPanel>();
        frame = root.FindChild("Frame");
        if (scalables > 0) {
            first = frame->FindChild("Row0");
            // Used only by the tests that spawn two rows.
            second = frame->FindChild("Row1");
        }
    }

    float BackgroundAlpha() const { return panel->background->color.a; }
    bool Interactable() const {
        return panel->Object().GetComponent<platform::CanvasGroup>()->interactable;
    }
    static float ScaleOf(const Ref<SceneObject>& object) {
        // The rows are children of the frame, so the local scale is needed to see a row's own
        // scaling without the frame's.
        const Vec3 scale = object->LocalScale();
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_EQ(scale.z, scale.x);
        return scale.x;
    }
    void Frames(int count) { Steps(count, kFrame); }
};

TEST_F(OptionsPanelChoreography, ComesInByItselfFadingFirstAndScalingUp0_1SecondsLater) {
    Spawn(2);
    EXPECT_EQ(BackgroundAlpha(), 0);
    EXPECT_FLOAT_EQ(panel->background->color.b, 0.2f) << "only the alpha is cleared";
    EXPECT_EQ(ScaleOf(frame), 0);
    EXPECT_EQ(ScaleOf(first), 0);
    EXPECT_EQ(ScaleOf(second), 0);

    // This step only starts the fade, so movement shows one frame later.
    Frames(1);  // before the first frame: the fade-in starts
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(BackgroundAlpha(), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), 0.2f);
    EXPECT_EQ(ScaleOf(frame), 0);
    EXPECT_FALSE(Interactable());

    // Interactability returns when the scale-ups start, not when they end: the frame still has
    // scale 0 here.
    Frames(1);  // 0.1 s on: the scale-ups start and the controls work at once
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(ScaleOf(frame), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(ScaleOf(frame), 0.2f);
    EXPECT_FLOAT_EQ(ScaleOf(first), 0.2f);
    EXPECT_FLOAT_EQ(ScaleOf(second), 0.2f);
    Frames(1);
    EXPECT_EQ(BackgroundAlpha(), 1) << "the fade took about 0.25 s";
    Frames(3);
    EXPECT_EQ(ScaleOf(frame), 1);
    EXPECT_EQ(ScaleOf(first), 1);
    EXPECT_EQ(ScaleOf(second), 1);
}

TEST_F(OptionsPanelChoreography, GoesOutShrinkingTheRowsFasterThenFadesAndDestroysItself) {
    Spawn(2);
    Frames(10);
    ASSERT_TRUE(Interactable());

    panel->FadeOut();
    EXPECT_FALSE(Interactable());
    Frames(3);
    // Rows at 4.5 per second, the frame at 4.
    EXPECT_FLOAT_EQ(ScaleOf(first), 0.325f);
    EXPECT_FLOAT_EQ(ScaleOf(second), 0.325f);
    EXPECT_FLOAT_EQ(ScaleOf(frame), 0.4f);
    Frames(2);  // 0.25 s on: the background fades out
    EXPECT_EQ(ScaleOf(frame), 0);
    EXPECT_EQ(BackgroundAlpha(), 1);
    Frames(3);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), 0.4f);
    ASSERT_TRUE(panel);
    Frames(1);  // the fade ends and the panel goes with it
    EXPECT_FALSE(panel);
    EXPECT_FALSE(LoggedError());
}

TEST_F(OptionsPanelChoreography, RunsAtMostOneExit) {
    Spawn(2);
    Frames(1);
    // Ignored and not queued: an exit takes 9 frames, so the panel would be gone after the 10
    // below.
    panel->FadeOut();  // still coming in
    Frames(10);
    ASSERT_TRUE(panel);
    EXPECT_EQ(ScaleOf(frame), 1);
    EXPECT_TRUE(Interactable());

    panel->FadeOut();
    Frames(2);
    panel->FadeOut();  // already going out: the shrink is not restarted
    Frames(1);
    // Three frames after the first call the scale is 1 - 3 * 0.2 = 0.4, the same as in an exit
    // without a second call.
    EXPECT_FLOAT_EQ(ScaleOf(frame), 0.4f);
    Frames(7);
    EXPECT_FALSE(panel);
}

TEST_F(OptionsPanelChoreography, WithoutScalableRowsStillScalesItsFrame) {
    // With no rows, the delayed part of the entry and the destruction at the end must still run on
    // the frame alone.
    Spawn(0);
    Frames(8);
    EXPECT_EQ(ScaleOf(frame), 1);
    panel->FadeOut();
    Frames(10);
    EXPECT_FALSE(panel);
}

TEST_F(OptionsPanelChoreography, FadeInRunsTheEntryAgainFromHidden) {
    Spawn(1);
    Frames(10);
    panel->FadeIn();
    // FadeIn hides the background and blocks the controls within the call, before a frame has
    // passed.
    EXPECT_EQ(BackgroundAlpha(), 0);
    EXPECT_FALSE(Interactable());
    // One frame fewer than after a spawn: the fade starts in the call itself, so the 0.1 s are
    // over after two frames.
    Frames(2);
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(ScaleOf(frame), 0);
    Frames(5);
    EXPECT_EQ(ScaleOf(frame), 1);
    EXPECT_EQ(BackgroundAlpha(), 1);
}

}  // namespace options_panel_test
