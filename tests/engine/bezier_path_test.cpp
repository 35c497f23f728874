#include "platform/bezier_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/errors.h"

using platform::BezierFlattening;
using platform::BezierPath;
using platform::Vec2;

namespace {

TEST(BezierPath, MirrorsEachHandleAroundItsAnchor) {
    const Vec2 anchors[] = {{0, 0}, {2, 1}, {3, -1}};
    const Vec2 handles[] = {{1, 1}, {0.5f, -0.5f}, {0, 2}};
    const BezierPath path(anchors, handles);
    EXPECT_EQ(path.SegmentCount(), 2);
    EXPECT_EQ(
        path.ControlPoints(),
        (std::vector<Vec2>{{0, 0}, {1, 1}, {1.5f, 1.5f}, {2, 1}, {2.5f, 0.5f}, {3, -3}, {3, -1}}));
}

TEST(BezierPath, RefusesTooFewAnchorsOrUnmatchedHandles) {
    const Vec2 two[] = {{0, 0}, {1, 0}};
    const Vec2 one[] = {{0, 0}};
    EXPECT_THROW(BezierPath(one, one), platform::ArgumentError);
    EXPECT_THROW(BezierPath(two, one), platform::ArgumentError);
}

// Settings that would never finish a segment, or measure no angle, are refused.
TEST(BezierPath, RefusesFlatteningSettingsOutOfRange) {
    const Vec2 anchors[] = {{0, 0}, {1, 1}};
    const Vec2 handles[] = {{0.5f, 0}, {0.5f, 0}};
    const BezierPath path(anchors, handles);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const BezierFlattening refused[] = {
        {.stepsPerUnit = 0},       {.stepsPerUnit = -10},      {.stepsPerUnit = nan},
        {.stepsPerUnit = inf},     {.maxAngleError = -1},      {.maxAngleError = 181},
        {.minVertexDistance = -1}, {.minVertexDistance = nan},
    };
    for (const BezierFlattening& settings : refused) {
        EXPECT_THROW(path.Flatten(settings), platform::ArgumentOutOfRangeError);
    }
}

TEST(BezierPath, AStraightPathKeepsOnlyItsEnds) {
    const Vec2 anchors[] = {{0, 0}, {1, 1}, {3, 3}};
    const Vec2 handles[] = {{0.25f, 0.25f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    EXPECT_EQ(BezierPath(anchors, handles).Flatten({}), (std::vector<Vec2>{{0, 0}, {3, 3}}));
}

// Any angle counts as a corner with no error allowed; the distance rule then spaces them.
TEST(BezierPath, VerticesOfABendAreAtLeastTheMinimumDistanceApartAlongThePath) {
    const Vec2 anchors[] = {{0, 0}, {1, 1}};
    const Vec2 handles[] = {{1, 0}, {0, 1}};
    const BezierPath path(anchors, handles);
    const std::vector<Vec2> dense = path.Flatten({.maxAngleError = 0, .minVertexDistance = 0});
    const std::vector<Vec2> spaced = path.Flatten({.maxAngleError = 0, .minVertexDistance = 0.2f});
    // The start and every trial point of ceil(((1 + 0 + 1) / 2 + √2) × 10) = 25 steps of 1/25,
    // whose accumulated sum passes 1 one step early: the 24th trial point is moved to the end.
    EXPECT_EQ(dense.size(), 25u);
    EXPECT_GT(spaced.size(), 2u);
    EXPECT_LT(spaced.size(), dense.size());
    for (std::size_t i = 1; i + 1 < spaced.size(); ++i) {
        const Vec2 d = spaced[i] - spaced[i - 1];
        EXPECT_GE(std::sqrt(d.x * d.x + d.y * d.y), 0.2f * 0.9f) << "vertex " << i;
    }
    EXPECT_EQ(spaced.back(), (Vec2{1, 1}));
}

// Checked against the cubic's own formula, not the flattening's code: every vertex is a point of
// the curve, and the vertices run along it in order.
TEST(BezierPath, EveryVertexLiesOnTheCurveInOrder) {
    const Vec2 anchors[] = {{0, 0}, {1, 2}, {2, -1}, {3, 0}};
    const Vec2 handles[] = {{0.4f, 0}, {0.4f, 0}, {0.4f, 0}, {0.4f, 0}};
    const BezierPath path(anchors, handles);
    const std::vector<Vec2>& c = path.ControlPoints();
    const auto curve = [&c](double u) {
        // u runs over the whole path: segment ⌊u⌋ at t = u − ⌊u⌋.
        const auto segment = std::min<std::size_t>(static_cast<std::size_t>(u), 2);
        const double t = u - static_cast<double>(segment);
        const double s = 1 - t;
        const auto at = [&](int i) { return c[3 * segment + static_cast<std::size_t>(i)]; };
        const double b[] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
        double x = 0;
        double y = 0;
        for (int i = 0; i < 4; ++i) {
            x += b[i] * at(i).x;
            y += b[i] * at(i).y;
        }
        return std::pair{x, y};
    };
    const std::vector<Vec2> vertices = path.Flatten({});
    ASSERT_GT(vertices.size(), 8u);
    double last = 0;
    for (const Vec2& vertex : vertices) {
        // The nearest curve parameter on a fine grid, searched from the previous vertex on.
        double best = last;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (double u = last; u <= 3; u += 1e-5) {
            const auto [x, y] = curve(u);
            const double distance = std::hypot(x - vertex.x, y - vertex.y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = u;
            }
        }
        EXPECT_LT(bestDistance, 1e-3) << vertex.x << ", " << vertex.y;
        last = best;
    }
    EXPECT_NEAR(last, 3, 1e-4);
}

TEST(BezierPath, ASegmentOfNoLengthStillEndsAtTheLastAnchor) {
    const Vec2 anchors[] = {{0, 0}, {1, 0}, {1, 0}};
    const Vec2 handles[] = {{0.5f, 0}, {0, 0}, {0, 0}};
    const std::vector<Vec2> vertices = BezierPath(anchors, handles).Flatten({});
    EXPECT_EQ(vertices.front(), (Vec2{0, 0}));
    EXPECT_EQ(vertices.back(), (Vec2{1, 0}));
}

}  // namespace
