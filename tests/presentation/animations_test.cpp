/*
 * Runs the fade and scale tasks on a host component and checks the value shown after each frame.
 * Starting a task shows the from value at once, later frames interpolate by progress, and the last
 * one sets the to value itself. Progress grows by the frame's scaled delta times the task's time
 * scale. The later tests cover what a task leaves untouched and how it ends when its host or its
 * target is destroyed.
 */
#include "presentation/animations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "animation_host.h"
#include "platform/ui.h"

namespace animations_test {

using platform::Rgba;
using platform::Vec3;
using ::testing::FloatEq;
using ::testing::Pointwise;
namespace Animations = BranticInc::Animations;

constexpr float kTenth = 0.1f;

class FrameAnimations : public AnimationTest {
  protected:
    platform::SceneObject& target = engine.CreateObject("Target");

    // Starts the task after a first frame, as a handler running in a frame would.
    platform::TaskHandle Start(platform::Task task, float delta) {
        // The task counts the current frame's delta as soon as it starts, so a frame of that
        // length must have run. With 0.1 at time scale 4 the next frame then shows 0.4.
        engine.Step(delta);
        return host.StartTask(std::move(task));
    }
};

TEST_F(FrameAnimations, ProgressGrowsByScaledDeltaTimesTimeScaleAndEndsExactlyOnTo) {
    struct Case {
        const char* name;
        // timeScale belongs to the task and gameTimeScale to the engine, and both multiply: 0.25 x
        // 0.5 x 2 gives 0.25 a frame in the half-speed row.
        float from, to, timeScale, delta, gameTimeScale;
        // At the end of the start frame, then of each later frame.
        std::vector<float> seen;
        bool runningAfter;
    };
    const Case cases[] = {
        // The third frame would show 0.8; progress passes 1 there and it ends on 1.
        {"fade in", 0, 1, 4, kTenth, 1, {0, 0.4f, 1}, false},
        {"fade out", 1, 0, 4, kTenth, 1, {1, 0.6f, 0}, false},
        {"one second", 0, 1, 1, 0.25f, 1, {0, 0.25f, 0.5f, 1}, false},
        {"game time at half speed", 0, 1, 2, 0.25f, 0.5f, {0, 0.25f, 0.5f, 1}, false},
        {"time scale 0 holds from", 0.3f, 1, 0, kTenth, 1, {0.3f, 0.3f, 0.3f, 0.3f}, true},
    };
    for (const Case& c : cases) {
        // A separate engine for each row keeps one row's time scale and running task out of the
        // next.
        platform::Engine local({.seed = 1, .echoLog = false});
        // Set before the first frame, whose delta the task reads when it starts.
        local.SetTimeScale(c.gameTimeScale);
        auto& group = local.CreateObject("Group").AddComponent<platform::CanvasGroup>();
        auto& owner = local.CreateObject("Owner").AddComponent<AnimationHost>();
        local.Step(c.delta);

        platform::TaskHandle task =
            owner.StartTask(Animations::FadeCanvasGroup(&group, c.from, c.to, c.timeScale));
        std::vector<float> seen{group.alpha};
        // The table's length decides how many frames run: the first value is read without a step.
        while (seen.size() < c.seen.size()) {
            local.Step(c.delta);
            seen.push_back(group.alpha);
        }
        EXPECT_THAT(seen, Pointwise(FloatEq(), c.seen)) << c.name;
        EXPECT_EQ(task.IsRunning(), c.runningAfter) << c.name;
    }
}

TEST_F(FrameAnimations, AGroupFadeLeavesItsInteractableSwitchAlone) {
    auto& group = target.AddComponent<platform::CanvasGroup>();
    group.interactable = false;
    Start(Animations::FadeCanvasGroup(&group, 0, 1, 4), kTenth);
    Steps(3, kTenth);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FALSE(group.interactable);
}

TEST_F(FrameAnimations, LocalScaleInterpolatesEachComponent) {
    platform::TaskHandle task =
        Start(Animations::LocalScale(&target, {0, 2, 1}, {1, 0, 3}, 4), kTenth);
    EXPECT_EQ(target.LocalScale(), (Vec3{0, 2, 1}));
    engine.Step(kTenth);
    // Taken at progress 0.4, not halfway: y is 2 - 2 x 0.4 = 1.2 and z is 1 + 2 x 0.4 = 1.8.
    const Vec3 half = target.LocalScale();
    EXPECT_FLOAT_EQ(half.x, 0.4f);
    EXPECT_FLOAT_EQ(half.y, 1.2f);
    EXPECT_FLOAT_EQ(half.z, 1.8f);
    engine.Step(kTenth);
    // Compared exactly, as the end value is assigned and carries no rounding from the
    // interpolation.
    EXPECT_EQ(target.LocalScale(), (Vec3{1, 0, 3}));
    EXPECT_FALSE(task.IsRunning());
}

TEST_F(FrameAnimations, AGraphicFadeKeepsTheColourAsItIsEachFrame) {
    auto& image = target.AddComponent<platform::Image>();
    image.color = {0.2f, 0.4f, 0.6f, 0.9f};
    Start(Animations::FadeGraphic<platform::Image>(&image, 0, 1, 4), kTenth);
    // The image's own alpha of 0.9 plays no part: the fade starts from the value it was given.
    EXPECT_EQ(image.color, (Rgba{0.2f, 0.4f, 0.6f, 0}));

    // Someone else recolours the image mid-fade: the fade only ever writes alpha.
    image.color = {1, 0, 0, 0.1f};
    engine.Step(kTenth);
    EXPECT_EQ(image.color.r, 1);
    EXPECT_EQ(image.color.g, 0);
    EXPECT_EQ(image.color.b, 0);
    EXPECT_FLOAT_EQ(image.color.a, 0.4f);
    engine.Step(kTenth);
    EXPECT_EQ(image.color, (Rgba{1, 0, 0, 1}));
}

TEST_F(FrameAnimations, AnyElementWithAColourFades) {
    auto& text = target.AddComponent<platform::Text>();
    text.color = {0.5f, 0.5f, 0.5f, 1};
    Start(Animations::FadeGraphic<platform::Text>(&text, 1, 0, 4), kTenth);
    // At time scale 4 the fade shows 0.6 in the first of these frames and ends in the second.
    Steps(2, kTenth);
    EXPECT_EQ(text.color, (Rgba{0.5f, 0.5f, 0.5f, 0}));
}

TEST_F(FrameAnimations, EndWithTheObjectOfTheComponentThatRunsThem) {
    platform::TaskHandle task =
        Start(Animations::LocalScale(&target, {0, 0, 0}, {1, 1, 1}, 1), kTenth);
    engine.Step(kTenth);
    // At time scale 1 the task would need about ten frames, so it is far from done when its host
    // goes.
    engine.Destroy(host.Object());
    engine.Step(kTenth);
    // Read one frame after the destruction; from then on the scale must not move.
    const Vec3 reached = target.LocalScale();
    Steps(5, kTenth);
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(target.LocalScale(), reached);
    EXPECT_FALSE(LoggedError());
}

// Here the host lives on, so the task resumes and meets a target that is gone. That counts as a
// failure and is logged, while a task that goes with its host ends quietly.
TEST_F(FrameAnimations, ATargetDestroyedMidwayFailsTheTaskWithALoggedError) {
    auto& group = target.AddComponent<platform::CanvasGroup>();
    platform::TaskHandle task = Start(Animations::FadeCanvasGroup(&group, 0, 1, 1), kTenth);
    engine.Destroy(target);
    Steps(2, kTenth);
    EXPECT_FALSE(task.IsRunning());
    EXPECT_TRUE(LoggedError());
}

}  // namespace animations_test
