/*
 * Steps an engine by fixed frame times and reads a material property after each frame, to check
 * the dip that MaterialAnimation writes: from near 1 down to 0, a short rest, up to 1, then back
 * to 0. A step comes before Play to give the engine a frame time; Play starts a cycle and further
 * steps carry it on. The fixture and the component share one material, which is how the tests see
 * what was written.
 */
#include "presentation/material_animation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "animation_host.h"
#include "platform/errors.h"

namespace material_animation_test {

using ::testing::ElementsAre;
using ::testing::FloatEq;

constexpr float kEighth = 0.125f;

class MaterialDip : public AnimationTest {
  protected:
    // Must stay above animation: members are initialised in order, and Add reads the material.
    std::shared_ptr<platform::Material> material = std::make_shared<platform::Material>("Glow");
    MaterialAnimation& animation = Add(2);

    MaterialAnimation& Add(float speed) {
        // The fields are set inside the template because creation already uses the material: it
        // puts the property at 0, or logs an error if there is no material.
        const platform::Template dip("Dip", [this, speed](platform::SceneObject& root) {
            auto& added = root.AddComponent<MaterialAnimation>();
            added.material = material;
            added.property = "_Dip";
            added.speed = speed;
        });
        return *engine.Instantiate(dip).GetComponent<MaterialAnimation>();
    }

    float Property() const { return material->GetFloat("_Dip").value(); }

    std::vector<float> Values(int frames, float delta) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            engine.Step(delta);
            seen.push_back(Property());
        }
        return seen;
    }
};

TEST_F(MaterialDip, FallsRestsRisesAndSnapsBackToRest) {
    EXPECT_EQ(material->GetFloat("_Dip"), std::optional<float>(0)) << "at rest from creation";
    engine.Step(kEighth);
    // Play writes its first value at once, with the frame time of the step above: 1 - 2 * 0.125 =
    // 0.75.
    animation.Play();
    EXPECT_EQ(Property(), 0.75f) << "nearly 1 in the first frame";
    // Falling 0.25 a frame to 0; a frame that starts at 0 sets nothing and rests 0.1 s; rising
    // to 1; the frame that starts at 1 snaps back to 0.
    EXPECT_THAT(Values(10, kEighth), ElementsAre(0.5f, 0.25f, 0, 0, 0.25f, 0.5f, 0.75f, 1, 0, 0));
}

TEST_F(MaterialDip, AtSixtyFramesASecondTakesHalfASecondEachWay) {
    engine.Step(1.0f / 60);
    animation.Play();
    // 90 frames are 1.5 s, longer than the cycle of about 1.1 s, so the searches below meet their
    // values before the end.
    const std::vector<float> seen = Values(90, 1.0f / 60);
    // seen[i] is the frame i + 1 after the one Play ran in.
    std::size_t bottom = 0;
    while (seen[bottom] > 0) {
        ++bottom;
    }
    std::size_t rise = bottom;
    while (seen[rise] == 0) {
        ++rise;
    }
    std::size_t top = rise;
    while (seen[top] < 1) {
        ++top;
    }
    const float frame = 1.0f / 60;
    // At 1/30 a frame Play writes 29/30 and seen[0] is 28/30, so 0 is due at bottom = 28, the 30th
    // write: hence the + 2. The frame after bottom only starts the rest, hence the - 1. The margin
    // of 1.5 frames allows for one frame of float rounding.
    EXPECT_NEAR((bottom + 2) * frame, 0.5f, 1.5f * frame);
    EXPECT_NEAR((rise - bottom - 1) * frame, 0.1f, 1.5f * frame);
    EXPECT_NEAR((top - rise + 1) * frame, 0.5f, 1.5f * frame);
    EXPECT_EQ(seen[top + 1], 0);
    EXPECT_EQ(seen.back(), 0);
}

TEST_F(MaterialDip, OverlappingCyclesWriteInTurnAndEachEndsOnRest) {
    engine.Step(kEighth);
    animation.Play();
    engine.Step(kEighth);
    animation.Play();
    EXPECT_EQ(Property(), 0.75f);
    // Both write every frame; the later cycle writes last.
    EXPECT_THAT(Values(2, kEighth), ElementsAre(FloatEq(0.5f), FloatEq(0.25f)));
    // The second cycle runs one frame behind the first, so its closing 0 is the last write of all.
    Values(12, kEighth);
    EXPECT_EQ(Property(), 0);
}

TEST_F(MaterialDip, WithoutAMaterialCreationAndPlayFail) {
    const platform::Template bare(
        "Bare", [](platform::SceneObject& root) { root.AddComponent<MaterialAnimation>(); });
    auto& plain = *engine.Instantiate(bare).GetComponent<MaterialAnimation>();
    EXPECT_TRUE(LoggedError()) << "creation logs the missing material";
    EXPECT_THROW(plain.Play(), platform::NullReferenceError);
}

}  // namespace material_animation_test
