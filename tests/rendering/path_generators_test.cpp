/*
 * Compares the lines that the square and Bezier generators make from a wave with exact point lists
 * and with general rules. The square line is checked point by point. The Bezier line is checked in
 * two stages: first the control points from BuildPath, then the vertices that GenerateWave
 * flattens them into. The pinned lists catch a change in any vertex, while the tests after them
 * state what must hold for other waves too: fixed ends, growing x and no overshoot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "rendering/bezier_path_wave_generator.h"
#include "rendering/square_path_wave_generator.h"
#include "rendering_scene.h"

using platform::Vec2;
using platform::Vec3;

namespace {

class PathGenerators : public RenderingScene {
  protected:
    // Both generators are components of objects in the base fixture's engine, which is constructed
    // before these members and owns what the references point to.
    SquarePathWaveGenerator& square =
        engine.CreateObject("Square").AddComponent<SquarePathWaveGenerator>();
    BezierPathWaveGenerator& bezier =
        engine.CreateObject("Bezier").AddComponent<BezierPathWaveGenerator>();
};

TEST_F(PathGenerators, SquareDrawsOneUnitStepPerSampleBetweenHalfUnitBaselines) {
    struct Case {
        Wave wave;
        std::vector<Vec3> points;
    };
    // The line has 2n + 4 points for n samples: 8 for two and 4 for none. Counting from zero,
    // sample i is flat from i + 0.5 to i + 1.5. An empty wave keeps both baselines, so the point
    // at 0.5 where they meet appears twice. The coordinates are multiples of a half, which floats
    // hold exactly, so plain equality is enough.
    const Case cases[] = {
        {Wave{2, -1},
         {{0, 0, 0},
          {0.5f, 0, 0},
          {0.5f, 2, 0},
          {1.5f, 2, 0},
          {1.5f, -1, 0},
          {2.5f, -1, 0},
          {2.5f, 0, 0},
          {3.5f, 0, 0}}},
        {Wave(0), {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}}},
        {Wave{7},
         {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 7, 0}, {1.5f, 7, 0}, {1.5f, 0, 0}, {2.5f, 0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square.GenerateWave(c.wave), c.points) << c.wave.ToString();
    }
}

TEST_F(PathGenerators, BezierSplineRunsThroughTheSamplesWithHalfUnitHorizontalHandles) {
    const platform::BezierPath path = BezierPathWaveGenerator::BuildPath(Wave{2, -1});
    EXPECT_EQ(path.SegmentCount(), 3);
    // The anchors are (0, 0), (1, 2), (2, -1) and (3, 0): one for each sample, with a zero at both
    // ends. Each of the three segments adds two handles and an end anchor, which makes 3 * 3 + 1 =
    // 10 points. The handles lie halfway between neighbouring anchors, each at the height of its
    // own anchor, so the curve is level where it passes through a sample.
    EXPECT_EQ(path.ControlPoints(), (std::vector<Vec2>{{0, 0},
                                                       {0.5f, 0},
                                                       {0.5f, 2},
                                                       {1, 2},
                                                       {1.5f, 2},
                                                       {1.5f, -1},
                                                       {2, -1},
                                                       {2.5f, -1},
                                                       {2.5f, 0},
                                                       {3, 0}}));
}

TEST_F(PathGenerators, BezierOfAnEmptyWaveHasNoPoints) {
    // Unlike the square line, which still draws its baselines for no samples, the Bezier line is
    // empty.
    EXPECT_TRUE(bezier.GenerateWave(Wave(0)).empty());
}

// Pinned from a reviewed run: they must not move with compiler, optimisation or platform.
TEST_F(PathGenerators, BezierVerticesAreThePinnedFlattening) {
    // Vertices are unevenly spaced and need not fall on an anchor: the line steps from x 0.925 to
    // 1.028 past the sample at x = 1, so its highest vertex is 1.9967 and not 2. The middle
    // segment is symmetric about (1.5, 0.5).
    const std::vector<Vec3> upAndDown{
        {0, 0, 0},
        {0.109564073f, 0.0354279056f, 0},
        {0.203382418f, 0.133838758f, 0},
        {0.258638293f, 0.228604749f, 0},
        {0.309082955f, 0.342615545f, 0},
        {0.355591208f, 0.472372055f, 0},
        {0.399037749f, 0.614375293f, 0},
        {0.440297425f, 0.765126109f, 0},
        {0.480244935f, 0.921125531f, 0},
        {0.539619505f, 1.15731156f, 0},
        {0.580113709f, 1.31112409f, 0},
        {0.622357488f, 1.45793843f, 0},
        {0.66722554f, 1.59425569f, 0},
        {0.715592623f, 1.71657681f, 0},
        {0.768333554f, 1.82140255f, 0},
        {0.826323092f, 1.90523398f, 0},
        {0.925061941f, 1.98396266f, 0},
        {1.0282985f, 1.99671423f, 0},
        {1.10696399f, 1.9494766f, 0},
        {1.17718053f, 1.85154474f, 0},
        {1.24010015f, 1.7098316f, 0},
        {1.27856171f, 1.59444702f, 0},
        {1.31463361f, 1.46472466f, 0},
        {1.34865725f, 1.32271278f, 0},
        {1.38097405f, 1.17045975f, 0},
        {1.41192532f, 1.0100137f, 0},
        {1.44185257f, 0.84342283f, 0},
        {1.55814743f, 0.156577155f, 0},
        {1.58807468f, -0.0100136548f, 0},
        {1.61902595f, -0.170459718f, 0},
        {1.65134275f, -0.322712779f, 0},
        {1.68536639f, -0.46472463f, 0},
        {1.72143829f, -0.594446957f, 0},
        {1.75989985f, -0.709831595f, 0},
        {1.80109239f, -0.808830202f, 0},
        {1.86874855f, -0.922123909f, 0},
        {1.94446969f, -0.987027764f, 0},
        {2.11091208f, -0.981823981f, 0},
        {2.20569611f, -0.931392014f, 0},
        {2.28742409f, -0.854848027f, 0},
        {2.35916805f, -0.758336008f, 0},
        {2.42400002f, -0.648000002f, 0},
        {2.48499203f, -0.529983997f, 0},
        {2.54521608f, -0.410432011f, 0},
        {2.60774398f, -0.295488f, 0},
        {2.67564797f, -0.191295996f, 0},
        {2.75200009f, -0.104000002f, 0},
        {2.83987188f, -0.0397440009f, 0},
        {3, 0, 0},
    };
    // The three equal samples lie at x = 1, 2 and 3. The flat stretch between them needs few
    // vertices, so the list goes straight from x 1.1757 to 3 before the line falls to zero at x =
    // 4.
    const std::vector<Vec3> plateau{
        {0, 0, 0},
        {0.110912003f, 0.0181760006f, 0},
        {0.205696002f, 0.0686080009f, 0},
        {0.287423998f, 0.145152003f, 0},
        {0.359167993f, 0.241664007f, 0},
        {0.423999995f, 0.351999998f, 0},
        {0.484991997f, 0.470016003f, 0},
        {0.545216024f, 0.589568019f, 0},
        {0.607743979f, 0.704512f, 0},
        {0.675647974f, 0.808704019f, 0},
        {0.751999974f, 0.896000028f, 0},
        {0.839872003f, 0.96025598f, 0},
        {0.942336023f, 0.995328009f, 0},
        {1.17570364f, 1, 0},
        {3, 1, 0},
        {3.11091208f, 0.981823981f, 0},
        {3.20569611f, 0.931392014f, 0},
        {3.28742409f, 0.854848027f, 0},
        {3.35916805f, 0.758336008f, 0},
        {3.42400002f, 0.648000002f, 0},
        {3.48499203f, 0.529983997f, 0},
        {3.54521608f, 0.410432011f, 0},
        {3.60774398f, 0.295488f, 0},
        {3.67564797f, 0.191295996f, 0},
        {3.75200009f, 0.104000002f, 0},
        {3.83987188f, 0.0397440009f, 0},
        {4, 0, 0},
    };
    // Compared float by float with no tolerance, so a change in the last digit of one coordinate
    // fails the test.
    EXPECT_EQ(bezier.GenerateWave(Wave{2, -1}), upAndDown);
    EXPECT_EQ(bezier.GenerateWave(Wave{1, 1, 1}), plateau);
}

TEST_F(PathGenerators, BezierOfEqualSamplesIsExactlyFlatBetweenTheFirstAndLastSample) {
    const std::vector<Vec3> points = bezier.GenerateWave(Wave{1, 1, 1});
    int onPlateau = 0;
    for (const Vec3& point : points) {
        // The first and last samples stand at x = 1 and x = 3; outside that range the line is
        // climbing from zero or returning to it.
        if (point.x >= 1 && point.x <= 3) {
            EXPECT_EQ(point.y, 1) << point.x;
            ++onPlateau;
        }
    }
    // Keeps the loop from passing without having compared a height. The pinned plateau has just
    // two vertices in this range.
    EXPECT_GE(onPlateau, 2);
}

// Between two neighbouring anchors the curve moves monotonically from one height to the
// other, so no vertex overshoots either anchor.
TEST_F(PathGenerators, BezierRunsFromTheOriginToLPlusOneWithoutOvershoot) {
    // Covers a single sample, a change of sign at each end, a zero inside the wave, and equal
    // neighbours followed by a deep drop.
    const Wave waves[] = {Wave{2, -1}, Wave{5}, Wave{3, -2, 0, 4, 1, -3}, Wave{0.5f, 0.5f, -7}};
    for (const Wave& wave : waves) {
        SCOPED_TRACE(wave.ToString());
        const std::vector<Vec3> points = bezier.GenerateWave(wave);
        ASSERT_GE(points.size(), 2u);
        EXPECT_EQ(points.front(), (Vec3{0, 0, 0}));
        EXPECT_EQ(points.back(), (Vec3{static_cast<float>(wave.Length() + 1), 0, 0}));
        // Anchor k is sample k - 1. Anchors 0 and L + 1 therefore read one place outside the
        // samples, and the check relies on the wave giving zero there.
        const auto anchorHeight = [&](int k) { return wave[k - 1]; };
        // Stops one short because each step looks at a pair; the last vertex has already been
        // compared with its exact position.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 a = points[i];
            const Vec3 b = points[i + 1];
            EXPECT_EQ(a.z, 0);
            // Strictly growing x also keeps k within 0 to L for the lines below, as the last
            // vertex stands at L + 1. A failure ends the test here.
            ASSERT_LT(a.x, b.x) << "vertex " << i;
            const int k = static_cast<int>(std::floor(a.x));
            const float low = std::min(anchorHeight(k), anchorHeight(k + 1));
            const float high = std::max(anchorHeight(k), anchorHeight(k + 1));
            EXPECT_GE(a.y, low) << "vertex " << i;
            EXPECT_LE(a.y, high) << "vertex " << i;
            // A pair that spans an anchor is skipped, since the curve may turn between its two
            // vertices. In the pinned line the pair from x 1.944 to 2.111 passes the low point at
            // x = 2 and may go either way.
            if (b.x <= static_cast<float>(k + 1)) {
                const bool rising = anchorHeight(k + 1) >= anchorHeight(k);
                EXPECT_TRUE(rising ? b.y >= a.y : b.y <= a.y) << "vertex " << i;
            }
        }
    }
}

}  // namespace
