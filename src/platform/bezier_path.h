#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math.h"

namespace platform {

// How finely a path is flattened into a polyline.
struct BezierFlattening {
    // A vertex is placed where the path bends by more than this many degrees...
    float maxAngleError = 0.3f;
    // ...and lies at least this far along the path from the previous vertex.
    float minVertexDistance = 0.05f;
    // Trial points per unit of a segment's estimated length.
    float stepsPerUnit = 10;
};

// An open cubic Bézier spline in the x-y plane through a run of anchors. Anchor k has the
// handle offset h(k): its outgoing handle sits at A(k) + h(k) and its incoming handle at
// A(k) − h(k), so the path passes through every anchor in the direction of its handle.
//
// The path is evaluated and flattened in double precision from fixed formulas and no
// transcendental function, so the vertices are the same on every compiler and platform.
class BezierPath {
  public:
    // At least two anchors and one handle per anchor; throws ArgumentError otherwise.
    BezierPath(std::span<const Vec2> anchors, std::span<const Vec2> handles);

    std::int32_t SegmentCount() const;
    // Anchor, outgoing handle, incoming handle of the next anchor, next anchor, …: 3n + 1
    // points for n segments.
    const std::vector<Vec2>& ControlPoints() const { return points_; }

    // The polyline by angle error. It starts at the first anchor and ends at the last; in
    // between, each segment is walked in steps of 1 / ceil(estimated length × stepsPerUnit)
    // (at least one step), and a trial point becomes a vertex when the path turns there by
    // more than maxAngleError, measured against both the previous trial point and the last
    // vertex, once minVertexDistance has been travelled since the last vertex. A turn towards
    // a point that coincides with the trial point counts as a corner.
    std::vector<Vec2> Flatten(const BezierFlattening& settings) const;

  private:
    struct Point {
        double x;
        double y;
    };

    // B(t) of a segment, with t clamped to [0, 1].
    Point Evaluate(std::int32_t segment, double t) const;

    std::vector<Vec2> points_;
};

}  // namespace platform
