/*
 * Checks the values that the 2D rendering types compute or store, without drawing anything. The
 * camera is tested in both directions between pixels and world points, and the screen for refusing
 * a zero width. Lines are tested for turning local points into world points and for keeping to
 * their position count, and materials for looking up properties by exact name.
 */
#include "platform/render2d.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

using platform::Vec2;
using platform::Vec3;

namespace {

class Render2d : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
};

TEST_F(Render2d, TheCameraMapsScreenPixelsToItsVisibleRectangle) {
    platform::Screen::SetSize(1080, 1920);
    platform::SceneObject& object = engine.CreateObject("Camera");
    object.SetLocalPosition({1, 2, -10});
    auto& camera = object.AddComponent<platform::Camera>();
    // This is half the visible height. 16 units over 1920 pixels make 120 pixels to a unit, so
    // 1080 pixels show 9 units, 4.5 on each side of the camera.
    camera.orthographicSize = 8;
    ASSERT_EQ(platform::Camera::Main(), &camera);

    struct Case {
        Vec2 screen;
        Vec3 world;
    };
    // Pixel {0, 0} is the lower left corner. For the last case, (810 − 540) / 120 = 2.25 and (480
    // − 960) / 120 = −4 are added to the camera's position, and z stays that of the camera.
    const Case cases[] = {
        {{540, 960}, {1, 2, -10}},
        {{0, 0}, {1 - 4.5f, 2 - 8, -10}},
        {{1080, 1920}, {1 + 4.5f, 2 + 8, -10}},
        {{810, 480}, {1 + 2.25f, 2 - 4, -10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera.ScreenToWorldPoint(c.screen), c.world);
        EXPECT_EQ(camera.WorldToScreenPoint(c.world), c.screen);
    }
    const platform::Ray ray = camera.ScreenPointToRay({540, 960});
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

TEST_F(Render2d, TheScreenRefusesAnEmptySize) {
    EXPECT_THROW(platform::Screen::SetSize(0, 10), platform::ArgumentOutOfRangeError);
    // The refused call leaves the width as it was.
    EXPECT_EQ(platform::Screen::Width(), 1080);
}

TEST_F(Render2d, LinePointsFollowTheirObjectUnlessInWorldSpace) {
    platform::SceneObject& parent = engine.CreateObject("Plot");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale({2, 0.5f, 1});
    auto& line = engine.CreateObject("Line", &parent).AddComponent<platform::LineRenderer>();
    line.SetPositionCount(2);
    const Vec3 points[] = {{0, 0, 0}, {1, 4, 0}};
    line.SetPositions(points);

    // For the second point x is 10 + 2 × 1 = 12 and y is 0 + 0.5 × 4 = 2.
    EXPECT_EQ(line.WorldPositions(), (std::vector<Vec3>{{10, 0, 0}, {12, 2, 0}}));
    // The switch changes how the stored points are read and does not convert them.
    line.useWorldSpace = true;
    EXPECT_EQ(line.WorldPositions(), line.Positions());

    // Setting points never raises the count: three points for a count of two are refused, so
    // SetPositionCount has to come first.
    const Vec3 tooMany[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}};
    EXPECT_THROW(line.SetPositions(tooMany), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(line.GetPosition(2), platform::IndexOutOfRangeError);
    // Shrinking drops points from the end and keeps the leading ones.
    line.SetPositionCount(1);
    EXPECT_EQ(line.Positions(), (std::vector<Vec3>{{0, 0, 0}}));
}

TEST_F(Render2d, MaterialsKeepTheirPropertiesByName) {
    platform::Material material("Noise");
    // A property never set reads as empty and not as 0, so the two can be told apart.
    EXPECT_EQ(material.GetFloat("_Step"), std::nullopt);
    material.SetFloat("_Step", 2.5f);
    material.SetVector("_Tint", {1, 0, 0, 1});
    EXPECT_EQ(material.GetFloat("_Step"), 2.5f);
    EXPECT_EQ(material.GetVector("_Tint"), (platform::Rgba{1, 0, 0, 1}));
    EXPECT_EQ(material.GetFloat("_step"), std::nullopt);
}

}  // namespace
