/*
 * Checks how a wave is scaled into a rectangle and how grid lines are laid over one. The scaler
 * tests set a wave, a rectangle and a cap, then read the drawn object's scale and position after a
 * direct call or after the drawer's path event. The plot tests turn the created lines into short
 * strings, so one list comparison covers direction, offset, width and creation order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/render2d.h"
#include "rendering/wave_plot.h"
#include "rendering/wave_scaler.h"
#include "rendering_scene.h"

using platform::Vec2;
using platform::Vec3;

namespace {

class WaveScalerTest : public RenderingScene {
  protected:
    WaveDrawer& drawer = AddDrawer();
    WaveScaler& scaler = engine.CreateObject("Scaler").AddComponent<WaveScaler>();
    platform::SceneObject& drawn = drawer.Object();

    void SetUp() override {
        scaler._drawer = drawer;
        // Starting off the origin makes the expected zeros in y and z prove that the old position
        // is overwritten.
        drawn.SetLocalPosition({3, 3, 3});
    }
};

TEST_F(WaveScalerTest, ScaleWaveFitsWidthAndTwiceTheLargestExcursionUnderTheCap) {
    struct Case {
        Wave wave;
        Vec2 rect;
        float maxScale;
        float scale;
        float x;
    };
    // The width counts one unit more than the points, the height twice a, the largest distance
    // from 0. For {2, -1, 0} in 8 by 4 that is 8 / 4 = 2 and 4 / (2 * 2) = 1; the smaller wins,
    // and x = -1 * 4 / 2 = -2 centres the wave.
    const Case cases[] = {
        {Wave{2, -1, 0}, {8, 4}, 1, 1, -2},
        {Wave{2, -1, 0}, {80, 40}, 1, 1, -2},      // 10 would fit, capped to 1
        {Wave{2, -1, 0}, {80, 40}, 20, 10, -20},   // height decides
        {Wave{-3, -1}, {12, 3}, 5, 0.5f, -0.75f},  // 0 is always in range, so a = 3
        {Wave{0, 0, 0}, {8, 4}, 5, 2, -4},         // no excursion: width alone
        {Wave{150}, {6, 600}, 5, 2, -2},           // samples beyond ±100 still count
    };
    for (const Case& c : cases) {
        drawer.wave = c.wave;
        scaler._rect = c.rect;
        scaler._maxScale = c.maxScale;
        scaler.ScaleWave();
        EXPECT_EQ(drawn.LocalScale(), (Vec3{c.scale, c.scale, c.scale})) << c.wave.ToString();
        EXPECT_EQ(drawn.LocalPosition(), (Vec3{c.x, 0, 0})) << c.wave.ToString();
    }
}

TEST_F(WaveScalerTest, FitWaveFitsAGivenExtentWithoutTheCap) {
    scaler._rect = {12, 4};
    scaler._maxScale = 1;
    // The second argument is a full height, not an excursion to be doubled: 4 / 2 = 2, the same as
    // 12 / (5 + 1). Doubling it would give 1.
    scaler.FitWave(5, 2);
    EXPECT_EQ(drawn.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(drawn.LocalPosition(), (Vec3{-6, 0, 0}));
}

TEST_F(WaveScalerTest, RunsFromTheDrawersPathEvent) {
    AddStyle(WaveType::Square);
    scaler._rect = {8, 4};
    // The event is the sole trigger here, so the new wave must be in place before SetWave raises
    // it.
    drawer.onPathUpdated.Add([this] { scaler.ScaleWave(); });
    drawer.SetWave(Wave{2, -1, 0});
    EXPECT_EQ(drawn.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(drawn.LocalPosition(), (Vec3{-2, 0, 0}));
}

class WavePlotTest : public RenderingScene {
  protected:
    WavePlot& plot = MakePlot();

    WavePlot& MakePlot() {
        auto& made = engine.CreateObject("Plot").AddComponent<WavePlot>();
        made.linePrefab = platform::Template("GridLine", [](platform::SceneObject& root) {
            root.AddComponent<platform::SpriteRenderer>();
        });
        made.lineWidth = 0.04f;
        return made;
    }

    // "h y width" for a line across the rectangle, "v x width" for one along its height, in
    // creation order; each must sit under the plot and span the whole rectangle.
    std::vector<std::string> Lines(Vec2 rect) const {
        std::vector<std::string> lines;
        for (const auto& line : plot._plotLines) {
            const Vec3 at = line->Object().LocalPosition();
            const Vec2 size = line->size;
            EXPECT_EQ(line->Object().Parent(), &plot.Object());
            // A vertical line through x = 0 passes the first test too; its size.x is the line
            // width, which tells it apart.
            if (at.x == 0 && size.x == rect.x) {
                lines.push_back("h " + std::to_string(at.y) + " " + std::to_string(size.y));
            } else {
                EXPECT_EQ(at.y, 0);
                EXPECT_EQ(size.y, rect.y);
                lines.push_back("v " + std::to_string(at.x) + " " + std::to_string(size.x));
            }
        }
        return lines;
    }
};

TEST_F(WavePlotTest, DrawsLineZeroThenOutwardsUpToTheBoundsWithAlternatingWidths) {
    // Half the rectangle is 2 by 1 and a line on the bound still counts, so y takes 0, 1, -1 and x
    // takes 0, 1, 2, -1, -2. Lines an even number of steps from line zero get the full width, odd
    // ones a quarter of it.
    plot.DrawPlot({0, 0, 0.5f}, 1, {4, 2});
    EXPECT_EQ(Lines({4, 2}),
              (std::vector<std::string>{"h 0.000000 0.040000", "h 1.000000 0.010000",
                                        "h -1.000000 0.010000", "v 0.000000 0.040000",
                                        "v 1.000000 0.010000", "v 2.000000 0.040000",
                                        "v -1.000000 0.010000", "v -2.000000 0.040000"}));
    for (const auto& line : plot._plotLines) {
        EXPECT_EQ(line->Object().LocalPosition().z, 0.5f);
    }
    EXPECT_EQ(plot._plotLines[0]->size, (Vec2{4, 0.04f}));
    EXPECT_EQ(plot._plotLines[3]->size, (Vec2{0.04f, 2}));
}

TEST_F(WavePlotTest, AStartAboveTheRectangleStillDrawsLineZeroThenWalksDown) {
    // The bound on y is ±2, so 5 is dropped, 1 and -1 fit and -3 ends the walk. On x it is ±1, and
    // both neighbours of 0.5, 2.5 and -1.5, fall outside.
    plot.DrawPlot({0.5f, 3, 0}, 2, {2, 4});
    EXPECT_EQ(Lines({2, 4}),
              (std::vector<std::string>{"h 3.000000 0.040000", "h 1.000000 0.010000",
                                        "h -1.000000 0.040000", "v 0.500000 0.040000"}));
}

TEST_F(WavePlotTest, EveryCallAddsAFullSet) {
    plot.DrawPlot({0, 0, 0}, 1, {4, 2});
    plot.DrawPlot({0, 0, 0}, 1, {4, 2});
    EXPECT_EQ(plot._plotLines.size(), 16u);
    EXPECT_EQ(plot.Object().ChildCount(), 16u);
}

// Such a walk would never pass a bound; it is refused before any line is made.
TEST_F(WavePlotTest, RefusesAWalkThatWouldNeverEnd) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec3 start;
        float scale;
        Vec2 rect;
    };
    // The last scale is positive and finite, yet covering half the width, 2, would take about 2e30
    // steps.
    const Case cases[] = {
        {{0, 0, 0}, 0, {4, 2}},      {{0, 0, 0}, -1, {4, 2}},  {{0, 0, 0}, nan, {4, 2}},
        {{0, 0, 0}, 1, {inf, 2}},    {{0, 0, 0}, 1, {4, nan}}, {{inf, 0, 0}, 1, {4, 2}},
        {{0, 0, 0}, 1e-30f, {4, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(plot.DrawPlot(c.start, c.scale, c.rect), platform::ArgumentOutOfRangeError)
            << c.scale;
    }
    EXPECT_TRUE(plot._plotLines.empty());
    EXPECT_EQ(plot.Object().ChildCount(), 0u);
}

}  // namespace
