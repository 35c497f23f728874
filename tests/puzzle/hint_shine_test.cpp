#include "puzzle/hint_shine.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine.h"
#include "platform/render2d.h"
#include "platform/ui.h"

namespace {

// Binary fractions, so the clock adds up exactly.
constexpr float kFrame = 1.0f / 16;

class Highlight : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    platform::SceneObject& object = engine.CreateObject("Shine");
    platform::SpriteRenderer& sprite = AddSprite();
    HintShine& shine = object.AddComponent<HintShine>();

    platform::SpriteRenderer& AddSprite() {
        auto& added = object.AddComponent<platform::SpriteRenderer>();
        added.color = {0.25f, 0.5f, 0.75f, 1};
        return added;
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
        }
    }
};

TEST_F(Highlight, WaitsSwitchedOffAndLeavesTheSpriteAsAuthored) {
    Steps(4);
    EXPECT_FALSE(shine.Enabled());
    EXPECT_TRUE(sprite.Enabled());
    EXPECT_EQ(sprite.color.a, 1);
}

TEST_F(Highlight, PulsesTheAlphaUpToItsMaximumAndBack) {
    struct Sample {
        int frames;
        float alpha;
    };
    // With the constructed speed 1 and maximum 0.8, one pulse takes 1.6 s.
    const Sample samples[] = {{8, 0.5f}, {13, 0.7875f}, {16, 0.6f}, {24, 0.1f}, {32, 0.4f}};
    sprite.SetEnabled(false);
    shine.SetEnabled(true);
    EXPECT_TRUE(sprite.Enabled());
    int stepped = 0;
    for (const Sample& sample : samples) {
        Steps(sample.frames - stepped);
        stepped = sample.frames;
        SCOPED_TRACE(stepped);
        EXPECT_NEAR(sprite.color.a, sample.alpha, 1e-6f);
        EXPECT_EQ(sprite.color.r, 0.25f);
        EXPECT_EQ(sprite.color.b, 0.75f);
    }

    shine.SetEnabled(false);
    EXPECT_FALSE(sprite.Enabled());
}

TEST_F(Highlight, SpeedScalesTheClockAndEverySwitchOnRestartsIt) {
    shine.shineSpeed = 2;
    shine.SetEnabled(true);
    Steps(4);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-6f);
    shine.SetEnabled(false);
    shine.SetEnabled(true);
    Steps(1);
    EXPECT_NEAR(sprite.color.a, 0.125f, 1e-6f);
}

// A host that sleeps while nothing moves wakes once a step for the pulse, and only while it
// pulses: between steps the alpha holds and no frame is asked for, only a timed wait.
TEST_F(Highlight, WakesTheHostOnceAStepOnlyWhileItPulses) {
    Steps(1);
    EXPECT_FALSE(engine.HasWorkForNextFrame());
    EXPECT_EQ(engine.NextWaitDue(), std::nullopt);
    shine.SetEnabled(true);
    const double start = engine.SinceStart();
    constexpr float kQuarterStep = 1.0f / 64;
    struct Frame {
        int quarters;
        float alpha;
        double due;
    };
    const Frame frames[] = {{1, 0, 1.0 / 16},        {3, 0, 1.0 / 16},
                            {4, 0.0625f, 2.0 / 16},  {7, 0.0625f, 2.0 / 16},
                            {8, 0.125f, 3.0 / 16},   {60, 0.6625f, 16.0 / 16},
                            {68, 0.5375f, 18.0 / 16}};
    int stepped = 0;
    for (const Frame& frame : frames) {
        for (; stepped < frame.quarters; ++stepped) {
            engine.Step(kQuarterStep);
        }
        SCOPED_TRACE(stepped);
        EXPECT_NEAR(sprite.color.a, frame.alpha, 1e-6f);
        EXPECT_FALSE(engine.HasWorkForNextFrame());
        ASSERT_TRUE(engine.NextWaitDue().has_value());
        EXPECT_NEAR(*engine.NextWaitDue() - start, frame.due, 1e-6);
    }
    shine.SetEnabled(false);
    Steps(1);
    EXPECT_FALSE(engine.HasWorkForNextFrame());
    EXPECT_EQ(engine.NextWaitDue(), std::nullopt);
}

// A panel in front holds the pulse where it is and lets the host sleep, but for a look every
// quarter second; uncovered, it goes on.
TEST_F(Highlight, UnderAPanelThePulseHoldsAndAsksForNoFrames) {
    platform::SceneObject& camera = engine.CreateObject("Main Camera");
    camera.SetLocalPosition({0, 0, -10});
    camera.AddComponent<platform::Camera>().orthographicSize = 5;
    platform::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::SceneObject& panel = engine.CreateObject("Panel", &canvas);
    panel.AddComponent<platform::UiRect>().size = {4000, 4000};
    panel.AddComponent<platform::Image>();
    panel.SetActive(false);
    shine.SetEnabled(true);
    Steps(8);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-6f);

    panel.SetActive(true);
    Steps(1);
    const double firstCovered = engine.SinceStart();
    Steps(3);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-6f) << "held under the panel";
    EXPECT_FALSE(engine.HasWorkForNextFrame());
    ASSERT_TRUE(engine.NextWaitDue().has_value());
    EXPECT_NEAR(*engine.NextWaitDue(), firstCovered + 0.25, 1e-6) << "the next look";

    panel.SetActive(false);
    Steps(2);
    EXPECT_NEAR(sprite.color.a, 0.625f, 1e-6f) << "on from where it held";
    EXPECT_TRUE(engine.NextWaitDue().has_value());
}

}  // namespace
