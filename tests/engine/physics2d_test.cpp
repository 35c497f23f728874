/*
 * Checks which box collider a 2D raycast returns, both for a zero direction, which asks what lies
 * at a point, and for a ray with an optional distance. Tests place boxes through AddBox and
 * compare the returned pointer with the address of the expected box, null meaning that nothing was
 * hit. Nothing here steps the engine: a box, and later changes to its fields or its object, count
 * from the next query on.
 */
#include "platform/physics2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine.h"

namespace physics2d_test {

using platform::BoxCollider2D;
using platform::Vec2;
namespace Physics2D = platform::Physics2D;

class Raycast : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};

    // The position is local to the parent, and so a world position when there is none. The box is
    // centred on it: the default size reaches half a unit to each side. The reference returned
    // lets a test change the offset or switch the box off afterwards.
    BoxCollider2D& AddBox(const char* name, platform::Vec3 position, Vec2 size = {1, 1},
                          platform::SceneObject* parent = nullptr) {
        platform::SceneObject& object = engine.CreateObject(name, parent);
        object.SetLocalPosition(position);
        auto& box = object.AddComponent<BoxCollider2D>();
        box.size = size;
        return box;
    }
};

TEST_F(Raycast, AZeroDirectionFindsTheBoxContainingThePoint) {
    BoxCollider2D& box = AddBox("Box", {2, 3, 0}, {2, 1});
    struct Case {
        Vec2 point;
        bool hit;
    };
    // The box covers x from 1 to 3 and y from 2.5 to 3.5. Two misses lie 0.01 outside one edge
    // each, and the last is the centre with both signs turned.
    const Case cases[] = {
        {{2, 3}, true},      {{3, 3.5f}, true},  // a corner counts
        {{3.01f, 3}, false}, {{2, 3.51f}, false}, {{-2, -3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(Physics2D::Raycast(c.point, {0, 0}), c.hit ? &box : nullptr);
    }
}

TEST_F(Raycast, OffsetAndSizeFollowTheWorldScaleOfTheObject) {
    platform::SceneObject& parent = engine.CreateObject("Parent");
    parent.SetLocalPosition({10, 0, 0});
    // The negative y scale moves the centre to the other side of the parent but must not give a
    // negative height.
    parent.SetLocalScale({2, -3, 1});
    BoxCollider2D& box = AddBox("Box", {1, 1, 0}, {1, 1}, &parent);
    box.offset = {0.5f, 0};
    // Centre at 10 + 2 × (1 + 0.5) = 13, −3 × 1 = −3; 2 wide, 3 high.
    EXPECT_EQ(box.WorldCentre(), (Vec2{13, -3}));
    EXPECT_EQ(box.WorldSize(), (Vec2{2, 3}));
    // The box covers x 12 to 14 and y −4.5 to −1.5. Were the offset left unscaled, it would cover
    // x 11.5 to 13.5 and both of these answers would turn round.
    EXPECT_EQ(Physics2D::Raycast({13.9f, -1.6f}, {0, 0}), &box);
    EXPECT_EQ(Physics2D::Raycast({11.9f, -3}, {0, 0}), nullptr);
}

TEST_F(Raycast, OverlapsGoToTheFirstInTreeOrder) {
    platform::SceneObject& group = engine.CreateObject("Group");
    // Nested covers x −1 to 1 and Later x 0 to 1, so the point lies in both. It is the very centre
    // of Later, which shows that closeness to a centre does not decide.
    BoxCollider2D& nested = AddBox("Nested", {0, 0, 0}, {2, 2}, &group);
    AddBox("Later", {0.5f, 0, 0});
    EXPECT_EQ(Physics2D::Raycast({0.5f, 0}, {0, 0}), &nested);
}

TEST_F(Raycast, SwitchedOffAndInactiveBoxesAreNotHit) {
    // The three boxes coincide and Behind comes last in the tree, so it is returned only if both
    // others are passed over, one for its own switch and one for its object's.
    BoxCollider2D& off = AddBox("Off", {0, 0, 0});
    BoxCollider2D& hidden = AddBox("Hidden", {0, 0, 0});
    BoxCollider2D& behind = AddBox("Behind", {0, 0, 0});
    off.SetEnabled(false);
    hidden.Object().SetActive(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}), &behind);
}

TEST_F(Raycast, ARayMeetsTheNearestBoxWithinItsDistance) {
    BoxCollider2D& far = AddBox("Far", {10, 0, 0});
    BoxCollider2D& near = AddBox("Near", {5, 0, 0});
    AddBox("Behind", {-5, 0, 0});
    // Near begins at x = 5 − 0.5 = 4.5, which is why a distance of 4.4 falls short below and 4.5,
    // the limit itself, still counts. The direction need not have length 1.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {3, 0}), &near);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 4.4f), nullptr);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 4.5f), &near);
    EXPECT_EQ(Physics2D::Raycast({7, 0}, {1, 0}), &far);
    // Starting inside a box meets it at once, even with the nearer one ahead.
    EXPECT_EQ(Physics2D::Raycast({10, 0.2f}, {-1, 0}), &far);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}), nullptr);
    // The ray follows y = x − 5, so it enters Near at its corner (4.5, −0.5) and runs along its
    // diagonal.
    EXPECT_EQ(Physics2D::Raycast({0, -5}, {1, 1}), &near);
}

TEST_F(Raycast, RefusesANegativeOrNaNDistance) {
    // NaN needs its own case because each ordered comparison with it is false, so a check for
    // distance < 0 alone would let it pass.
    EXPECT_THROW(Physics2D::Raycast({0, 0}, {1, 0}, -1), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(Physics2D::Raycast({0, 0}, {1, 0}, std::nanf("")),
                 platform::ArgumentOutOfRangeError);
}

}  // namespace physics2d_test
