#include "puzzle/hint_shine.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/engine.h"
#include "platform/render2d.h"
#include "platform/ui.h"

namespace {

// Binary fractions, so the clock adds up exactly.
constexpr float kFrame = 1.0f / 16;

class Highlight : public ::testing::Test {
  protected:
    // Members are built in this order, and each needs the ones before it: AddSprite uses object,
    // which comes from engine.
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
    // With the constructed speed 1 and maximum 0.8, one pulse takes 1.6 s: 24 steps of 1/15 s,
    // each 0.8 / 12 up or down.
    const Sample samples[] = {
        {8, 0.8f * 7 / 12}, {13, 0.8f}, {16, 0.6f}, {24, 0.8f * 2 / 12}, {32, 0.4f}};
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
    // Twice as fast: 12 steps of 1/15 s, each 0.8 / 6 (at speed 1 a quarter second is 0.2).
    shine.shineSpeed = 2;
    shine.SetEnabled(true);
    Steps(4);
    EXPECT_NEAR(sprite.color.a, 0.4f, 1e-6f);
    shine.SetEnabled(false);
    shine.SetEnabled(true);
    Steps(2);
    EXPECT_NEAR(sprite.color.a, 0.8f / 6, 1e-6f);
}

// Every pulse is the same whole number of steps, so it shows the same few alphas, from none to
// the maximum, however long it runs, and steps at most 16 times a second.
TEST_F(Highlight, EveryPulseShowsTheSameFewAlphas) {
    const struct {
        float speed;
        float maximum;
        std::size_t alphas;
    } pulses[] = {{1, 0.8f, 13}, {1, 0.35f, 6}, {2, 0.8f, 7}, {0.5f, 0.2f, 7}};
    constexpr float kSixtieth = 1.0f / 60;
    for (const auto& pulse : pulses) {
        SCOPED_TRACE(testing::Message() << pulse.speed << " " << pulse.maximum);
        shine.shineSpeed = pulse.speed;
        shine.maximalAlpha = pulse.maximum;
        shine.SetEnabled(true);
        const float seconds = 5 * 2 * pulse.maximum / pulse.speed;
        std::set<float> seen;
        int changes = 0;
        float last = sprite.color.a;
        int frames = 0;
        for (; static_cast<float>(frames) * kSixtieth < seconds; ++frames) {
            engine.Step(kSixtieth);
            seen.insert(sprite.color.a);
            changes += sprite.color.a != last ? 1 : 0;
            last = sprite.color.a;
        }
        EXPECT_EQ(seen.size(), pulse.alphas);
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), pulse.maximum);
        EXPECT_LE(static_cast<float>(changes), 16 * static_cast<float>(frames) * kSixtieth);
        shine.SetEnabled(false);
    }
}

// A host that sleeps while nothing moves wakes once a step for the pulse, and only while it
// pulses: between steps the alpha holds and no frame is asked for, only a timed wait.
TEST_F(Highlight, WakesTheHostOnceAStepOnlyWhileItPulses) {
    Steps(1);
    EXPECT_FALSE(engine.HasWorkForNextFrame());
    EXPECT_EQ(engine.NextWaitDue(), std::nullopt);
    shine.SetEnabled(true);
    const double start = engine.SinceStart();
    constexpr float kShortFrame = 1.0f / 64;
    struct Frame {
        int shortFrames;
        float alpha;
        double due;
    };
    // Steps of 1/15 s, each 0.8 / 12 up or down.
    constexpr float kStepUp = 0.8f / 12;
    const Frame frames[] = {{1, 0, 1.0 / 15},
                            {4, 0, 1.0 / 15},
                            {5, kStepUp, 2.0 / 15},
                            {8, kStepUp, 2.0 / 15},
                            {9, 2 * kStepUp, 3.0 / 15},
                            {60, 10 * kStepUp, 15.0 / 15},
                            {68, 9 * kStepUp, 16.0 / 15}};
    int stepped = 0;
    for (const Frame& frame : frames) {
        for (; stepped < frame.shortFrames; ++stepped) {
            engine.Step(kShortFrame);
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
    constexpr float kStepUp = 0.8f / 12;
    Steps(8);
    EXPECT_NEAR(sprite.color.a, 7 * kStepUp, 1e-6f);

    panel.SetActive(true);
    Steps(1);
    const double firstCovered = engine.SinceStart();
    Steps(3);
    EXPECT_NEAR(sprite.color.a, 7 * kStepUp, 1e-6f) << "held under the panel";
    EXPECT_FALSE(engine.HasWorkForNextFrame());
    ASSERT_TRUE(engine.NextWaitDue().has_value());
    EXPECT_NEAR(*engine.NextWaitDue(), firstCovered + 0.25, 1e-6) << "the next look";

    panel.SetActive(false);
    Steps(2);
    EXPECT_NEAR(sprite.color.a, 9 * kStepUp, 1e-6f) << "on from where it held";
    EXPECT_TRUE(engine.NextWaitDue().has_value());
}

}  // namespace
