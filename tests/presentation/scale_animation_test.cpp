#include "presentation/scale_animation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "animation_host.h"
#include "platform/math.h"

namespace scale_animation_test {

using platform::Vec3;
using ::testing::FloatNear;
using ::testing::Pointwise;

// A quarter of the 0.15 s a play takes.
constexpr float kQuarter = ScaleAnimation::kDuration / 4;

class PopUp : public AnimationTest {
  protected:
    platform::SceneObject& object = engine.CreateObject("Popup");
    ScaleAnimation& animation = object.AddComponent<ScaleAnimation>();

    // The x scale at the end of each of the next frames; y and z must match it.
    std::vector<float> Scales(int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            engine.Step(kQuarter);
            const Vec3 scale = object.LocalScale();
            EXPECT_EQ(scale.y, scale.x);
            EXPECT_EQ(scale.z, scale.x);
            seen.push_back(scale.x);
        }
        return seen;
    }
};

TEST_F(PopUp, ScaleUpEasesFromTheCurrentSizeToFullSize) {
    object.SetLocalScale({0, 0, 0});
    animation.ScaleUp();
    EXPECT_EQ(object.LocalScale(), (Vec3{0, 0, 0}));
    EXPECT_THAT(Scales(5),
                Pointwise(FloatNear(1e-5f), std::vector<float>{0.125f, 0.5f, 0.875f, 1, 1}));
    EXPECT_EQ(object.LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(PopUp, ScaleDownMidwayTakesOverFromTheSizeReached) {
    object.SetLocalScale({0, 3, 3});
    animation.ScaleUp();
    ASSERT_THAT(Scales(2), Pointwise(FloatNear(1e-5f), std::vector<float>{0.125f, 0.5f}));

    animation.ScaleDown();
    // From 0.5 down; the scale-up no longer writes.
    EXPECT_THAT(Scales(6),
                Pointwise(FloatNear(1e-5f), std::vector<float>{0.4375f, 0.25f, 0.0625f, 0, 0, 0}));
    EXPECT_EQ(object.LocalScale(), (Vec3{0, 0, 0}));
}

TEST_F(PopUp, ATweenOutlivingItsComponentLeavesTheObjectAlone) {
    object.SetLocalScale({0, 0, 0});
    animation.ScaleUp();
    engine.Step(kQuarter);
    engine.Destroy(animation);
    engine.Step(kQuarter);  // gone at the end of this frame
    const Vec3 reached = object.LocalScale();
    Scales(3);
    EXPECT_EQ(object.LocalScale(), reached);
    EXPECT_FALSE(LoggedError());
}

}  // namespace scale_animation_test
