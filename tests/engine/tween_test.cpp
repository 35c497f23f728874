/*
 * Checks the easing curve and the tweens that run it over time on a scene object. The fixture
 * starts a tween whose callback appends to one shared list, so the order and number of calls can
 * be read from it after stepping frames. Several tweens running together are told apart by their
 * value ranges. Most steps last an eighth of a second, which keeps the expected progress at simple
 * fractions.
 */
#include "platform/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "animation_host.h"

namespace tween_test {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
namespace Tween = platform::Tween;

// A power of two, so repeated steps add up without rounding: four of them are exactly half a
// second.
constexpr float kEighth = 0.125f;

TEST(QuadInOut, EasesInToTheMiddleAndOutFromIt) {
    struct Case {
        float t, eased;
    };
    // The lower half follows 2t² and the upper half 1 − 2(1 − t)². For 0.4 that is 2 × 0.16 =
    // 0.32, and for 0.6 it is 1 − 0.32 = 0.68.
    const Case cases[] = {
        {0, 0},        {0.25f, 0.125f}, {0.4f, 0.32f}, {0.5f, 0.5f},
        {0.6f, 0.68f}, {0.75f, 0.875f}, {1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Tween::QuadInOut(c.t), c.eased) << c.t;
    }
    // Symmetric about the middle: the ease out mirrors the ease in.
    for (float t = 0; t <= 0.5f; t += 0.0625f) {
        EXPECT_FLOAT_EQ(Tween::QuadInOut(1 - t), 1 - Tween::QuadInOut(t)) << t;
    }
}

class Tweens : public AnimationTest {
  protected:
    platform::SceneObject& target = engine.CreateObject("Target");
    std::vector<float> updates;

    // The callback writes into the fixture's list, whichever object the tween belongs to.
    platform::TaskHandle Start(platform::SceneObject& object, float from, float to, float seconds) {
        return Tween::Value(object, from, to, seconds, [this](float v) { updates.push_back(v); });
    }
};

TEST_F(Tweens, CallBackOncePerFrameFromTheNextOnAndLandExactlyOnTo) {
    platform::TaskHandle tween = Start(target, 2, 4, 0.5f);
    EXPECT_THAT(updates, IsEmpty()) << "nothing in the frame it starts";
    // Two steps more than the tween needs, so a call after its end would show as a fifth value. At
    // t = 1/4 the eased part is 0.125, giving 2 + 2 × 0.125 = 2.25.
    Steps(6, kEighth);
    // Eased at t = 1/4, 1/2, 3/4, then the end.
    EXPECT_THAT(updates, ElementsAre(FloatEq(2.25f), FloatEq(3), FloatEq(3.75f), 4));
    EXPECT_FALSE(tween.IsRunning());
}

TEST_F(Tweens, CountScaledTimeAndEndOnAnOddFrameCount) {
    engine.SetTimeScale(0.5f);
    Start(target, 0, 1, 0.15f);
    // 0.15 s of game time at half speed is eighteen frames of 1/60 s.
    Steps(17, 1.0f / 60);
    // Later lines read the last element, so the count is asserted first; an empty list must not
    // get that far.
    ASSERT_EQ(updates.size(), 17u);
    EXPECT_LT(updates.back(), 1);
    // Only the first of these three frames may call back, and it has to deliver the end value
    // itself.
    Steps(3, 1.0f / 60);
    ASSERT_EQ(updates.size(), 18u);
    EXPECT_EQ(updates.back(), 1);
}

TEST_F(Tweens, WithNoTimeEndOnTheNextFrame) {
    // Without a duration there is no step in between: the start value 5 is never reported, only
    // the end value.
    Start(target, 5, -1, 0);
    Steps(3, kEighth);
    EXPECT_THAT(updates, ElementsAre(-1));
}

TEST_F(Tweens, StopAllEndsEveryTweenOfThatObjectOnly) {
    platform::SceneObject& other = engine.CreateObject("Other");
    platform::TaskHandle first = Start(target, 0, 1, 1);
    platform::TaskHandle second = Start(target, 10, 20, 1);
    platform::TaskHandle elsewhere = Start(other, 100, 200, 0.25f);
    engine.Step(kEighth);
    // One call from each tween, in the order they were started. An eighth of the way eases to
    // 0.03125; the shorter tween is already halfway, at 150.
    ASSERT_EQ(updates.size(), 3u);

    Tween::StopAll(target);
    Steps(3, kEighth);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_FALSE(elsewhere.IsRunning()) << "ran to its own end";
    EXPECT_THAT(updates, ElementsAre(FloatEq(0.03125f), FloatEq(10.3125f), FloatEq(150), 200));

    Tween::StopAll(other);  // nothing left to stop
    // Lasts exactly one frame, so a single step has to bring the end value.
    Start(target, 0, 1, kEighth);
    engine.Step(kEighth);
    EXPECT_EQ(updates.back(), 1) << "the object takes new tweens after a stop";
}

TEST_F(Tweens, EndWithTheirObject) {
    platform::TaskHandle tween = Start(target, 0, 1, 1);
    // The object lives until the end of the coming step, so its tween still calls back once in
    // that frame.
    engine.Destroy(target);
    engine.Step(kEighth);  // gone at the end of this frame
    ASSERT_EQ(updates.size(), 1u);
    Steps(3, kEighth);
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(Tweens, RefuseAMissingCallback) {
    // The refusal comes from the call itself; no frame has to be stepped to see it.
    EXPECT_THROW(Tween::Value(target, 0, 1, 1, nullptr), platform::ArgumentError);
}

}  // namespace tween_test
