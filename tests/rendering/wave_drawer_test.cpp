/*
 * Checks how a drawer turns a wave into a positioned line, and what remains when one of its parts
 * is missing. A redraw runs in a fixed order: set up a generator if there is none, set the line's
 * points, position the line, then raise onPathUpdated. The failure tests stop it at different
 * stages and look at what had been done by then. Generators appear as root objects named after
 * their style, so CountRoots tells how many were built.
 */
#include "rendering/wave_drawer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "rendering/center_wave_positioner.h"
#include "rendering_scene.h"

using platform::Vec3;

namespace {

class WaveDrawerTest : public RenderingScene {
  protected:
    // The square line of Wave{2, -1}: 2 * 2 + 4 = 8 points, including the baselines at both ends.
    const std::vector<Vec3> squareOfTwoMinusOne{{0, 0, 0},    {0.5f, 0, 0},  {0.5f, 2, 0},
                                                {1.5f, 2, 0}, {1.5f, -1, 0}, {2.5f, -1, 0},
                                                {2.5f, 0, 0}, {3.5f, 0, 0}};
};

TEST_F(WaveDrawerTest, SetWaveDrawsPositionsAndReportsAtOnce) {
    AddStyle(WaveType::Square);
    WaveDrawer& drawer = AddDrawer();
    // Starts the line away from the origin to show that only x is replaced: two samples give x =
    // -1, while 7 and 9 stay.
    drawer.lineRenderer->Object().SetLocalPosition({5, 7, 9});
    int updates = 0;
    drawer.onPathUpdated.Add([&] { ++updates; });

    const Wave wave{2, -1};
    drawer.SetWave(wave);

    EXPECT_EQ(drawer.lineRenderer->Positions(), squareOfTwoMinusOne);
    EXPECT_EQ(drawer.lineRenderer->Object().LocalPosition(), (Vec3{-1, 7, 9}));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(&drawer.Wave().Points(), &wave.Points());  // shares the samples it was given
    EXPECT_EQ(CountRoots("Square"), 1);
}

TEST_F(WaveDrawerTest, TheStyleOfTheSceneChoosesTheGenerator) {
    AddStyle(WaveType::Bezier);
    WaveDrawer& drawer = AddDrawer();
    drawer.SetWave(Wave{2, -1});
    const std::vector<Vec3>& points = drawer.lineRenderer->Positions();
    ASSERT_FALSE(points.empty());
    // Tells the styles apart: the Bezier line of two samples ends at x = 3, the square one at 3.5.
    EXPECT_EQ(points.back(), (Vec3{3, 0, 0}));
    EXPECT_EQ(CountRoots("Bezier"), 1);
    EXPECT_EQ(CountRoots("Square"), 0);

    drawer.SetWave(Wave(0));
    // The Bezier generator returns no points for an empty wave, and this clears the line drawn
    // before it.
    EXPECT_TRUE(drawer.lineRenderer->Positions().empty());
}

// The first frame sets the drawer up again even after an on-demand set-up, and the second
// generator is the one kept; later redraws build nothing.
TEST_F(WaveDrawerTest, BeforeTheFirstFrameItSetsUpAgainAndRedrawsItsWave) {
    AddStyle(WaveType::Square);
    WaveDrawer& drawer = AddDrawer();
    // Set directly in the field, as an authored wave would be; SetWave on the next line replaces
    // it before it is drawn.
    drawer.wave = Wave{2, -1};
    drawer.SetWave(Wave{4});
    EXPECT_EQ(CountRoots("Square"), 1);

    engine.Step(1.0f / 60);
    EXPECT_EQ(CountRoots("Square"), 2);
    // Six points are a square line of one sample, 2 * 1 + 4, so the first frame redrew Wave{4} and
    // not the authored two-sample wave.
    EXPECT_EQ(drawer.lineRenderer->PositionCount(), 6);

    drawer.SetWave(Wave{2, -1});
    engine.Step(1.0f / 60);
    EXPECT_EQ(CountRoots("Square"), 2);
    EXPECT_EQ(drawer.lineRenderer->Positions(), squareOfTwoMinusOne);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WaveDrawerTest, AnAuthoredWaveIsDrawnBeforeTheFirstFrame) {
    AddStyle(WaveType::Square);
    WaveDrawer& drawer = AddDrawer();
    drawer.wave = Wave{2, -1};
    // SetWave is never called here: the set-up at the first frame draws what the field holds.
    engine.Step(1.0f / 60);
    EXPECT_EQ(drawer.lineRenderer->Positions(), squareOfTwoMinusOne);
}

TEST_F(WaveDrawerTest, TwoDrawersOwnSeparateGenerators) {
    AddStyle(WaveType::Bezier);
    WaveDrawer& first = AddDrawer("First");
    WaveDrawer& second = AddDrawer("Second");
    first.SetWave(Wave{1});
    second.SetWave(Wave{2});
    EXPECT_EQ(CountRoots("Bezier"), 2);
}

// Without a style to read, nothing is drawn and every redraw tries the set-up again.
TEST_F(WaveDrawerTest, WithoutAControllerEveryRedrawFailsAndRetries) {
    WaveDrawer& drawer = AddDrawer();
    // The set-up fails before the line is touched, so it has no points.
    EXPECT_THROW(drawer.SetWave(Wave{2, -1}), platform::NullReferenceError);
    EXPECT_EQ(drawer.lineRenderer->PositionCount(), 0);

    engine.Step(1.0f / 60);
    // SetWave threw to its caller and logged nothing. The single entry comes from the first frame,
    // where the engine catches the same failure and logs it.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("game controller"), std::string::npos) << Errors()[0];

    AddStyle(WaveType::Square);
    // The failed attempts leave nothing behind that blocks a later one: once there is a style, the
    // same drawer sets itself up and draws.
    drawer.SetWave(Wave{2, -1});
    EXPECT_EQ(drawer.lineRenderer->Positions(), squareOfTwoMinusOne);
}

TEST_F(WaveDrawerTest, AStyleMissingFromTheFactoryLeavesNoGenerator) {
    AddStyle(WaveType::Square);
    // Takes the square generator's entry out of the list, so the scene asks for a style that the
    // factory can't build.
    factory->wavesGeneratorsPrefabs->prefabsList.pop_back();
    WaveDrawer& drawer = AddDrawer();
    int updates = 0;
    drawer.onPathUpdated.Add([&] { ++updates; });
    EXPECT_THROW(drawer.SetWave(Wave{1}), platform::ArgumentError);
    // The second call has to fail in the same way: a failed set-up must not be remembered as done.
    EXPECT_THROW(drawer.SetWave(Wave{1}), platform::ArgumentError);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(CountRoots("Square"), 0);
}

// The points are set before the missing positioner stops the redraw.
TEST_F(WaveDrawerTest, WithoutAPositionerTheLineShowsUnpositionedPointsAndNoEvent) {
    AddStyle(WaveType::Square);
    WaveDrawer& drawer = AddDrawer("Drawer", false);
    int updates = 0;
    drawer.onPathUpdated.Add([&] { ++updates; });
    EXPECT_THROW(drawer.SetWave(Wave{2, -1}), platform::NullReferenceError);
    EXPECT_EQ(drawer.lineRenderer->Positions(), squareOfTwoMinusOne);
    EXPECT_EQ(drawer.lineRenderer->Object().LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(updates, 0);
}

TEST_F(WaveDrawerTest, TheCentringPositionerShiftsByHalfTheSamplesInTheLinesScale) {
    struct Case {
        int samples;
        float scaleX;
        float x;
    };
    const Case cases[] = {{7, 1, -3}, {6, 1, -3}, {1, 1, 0}, {0, 1, 0}, {5, 2.5f, -5}};
    // The positioner sits on an object of its own, which shows that it moves the line it is given
    // and not its own object.
    auto& positioner = engine.CreateObject("Positioner").AddComponent<CenterWavePositioner>();
    platform::SceneObject& line = engine.CreateObject("Line");
    for (const Case& c : cases) {
        // Set again for each case, so that an x left by the case before can't pass for a fresh
        // result.
        line.SetLocalPosition({10, 4, -2});
        line.SetLocalScale({c.scaleX, 3, 1});
        // Half the samples is a whole number, rounded down, times the x scale: 7 and 6 samples
        // both give -3, one sample gives 0, and 5 samples at scale 2.5 give -(2 * 2.5) = -5.
        positioner.UpdatePosition(Wave(c.samples), line);
        EXPECT_EQ(line.LocalPosition(), (Vec3{c.x, 4, -2})) << c.samples << " samples";
    }
}

}  // namespace
