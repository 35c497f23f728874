/*
 * Builds a path of cubic Bézier segments from anchors and handles, and flattens it to a line of
 * vertices. The constructor lays all control points out in one array in which neighbouring
 * segments share an anchor, so segment k starts at index 3k; Evaluate and Flatten rely on that
 * layout. Flatten checks its settings, samples each segment in even steps of t, and keeps a sample
 * where the path bends enough and has run far enough since the last vertex. The path's first point
 * and its end are kept regardless.
 */
#include "platform/bezier_path.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/errors.h"

namespace platform {

namespace {

struct Direction {
    double x;
    double y;
};

double Dot(Direction a, Direction b) {
    return a.x * b.x + a.y * b.y;
}

// cos(x) for |x| ≤ π by its Taylor series: plain arithmetic, so the threshold it gives is the
// same on every libm.
double Cosine(double x) {
    double term = 1;
    double sum = 1;
    // Each term comes from the one before it: k = 1 gives −x²/2, k = 2 gives x⁴/24.
    for (int k = 1; k <= 16; ++k) {
        term *= -x * x / ((2.0 * k - 1) * (2.0 * k));
        sum += term;
    }
    return sum;
}

// The conditions state what is allowed and are then negated, so that NaN, which fails every
// comparison, is rejected too.
void CheckSettings(const BezierFlattening& settings) {
    if (!(settings.maxAngleError >= 0 && settings.maxAngleError <= 180)) {
        throw ArgumentOutOfRangeError("The angle error of a path must lie in [0, 180] degrees");
    }
    if (!(settings.minVertexDistance >= 0)) {
        throw ArgumentOutOfRangeError("The vertex distance of a path cannot be negative");
    }
    // Zero or fewer steps per unit would never reach the end of a segment.
    if (!(settings.stepsPerUnit > 0 && std::isfinite(settings.stepsPerUnit))) {
        throw ArgumentOutOfRangeError("A path needs a positive, finite number of steps per unit");
    }
}

}  // namespace

BezierPath::BezierPath(std::span<const Vec2> anchors, std::span<const Vec2> handles) {
    if (anchors.size() < 2) {
        throw ArgumentError("A path needs at least two anchors, not " +
                            std::to_string(anchors.size()));
    }
    if (handles.size() != anchors.size()) {
        throw ArgumentError("A path of " + std::to_string(anchors.size()) +
                            " anchors needs as many handles, not " +
                            std::to_string(handles.size()));
    }
    // One starting anchor plus three points per segment: 3 anchors make 2 segments and 7 points.
    points_.reserve(3 * anchors.size() - 2);
    points_.push_back(anchors[0]);
    for (std::size_t k = 0; k + 1 < anchors.size(); ++k) {
        points_.push_back(anchors[k] + handles[k]);
        // The handle is added on the way out of an anchor and subtracted on the way in, so both
        // control points lie on one line through the anchor and the path passes it without a kink.
        points_.push_back(anchors[k + 1] - handles[k + 1]);
        points_.push_back(anchors[k + 1]);
    }
}

std::int32_t BezierPath::SegmentCount() const {
    // The division drops the extra starting point: 7 / 3 is 2 segments.
    return static_cast<std::int32_t>(points_.size() / 3);
}

// Weighs the four control points by the Bernstein polynomials; at t = 0.5 the weights are 0.125,
// 0.375, 0.375 and 0.125. The segment is not checked, so it must lie in [0, SegmentCount()).
BezierPath::Point BezierPath::Evaluate(std::int32_t segment, double t) const {
    // Flatten looks one step ahead and may ask for a t beyond 1, which yields the segment's end.
    t = std::clamp(t, 0.0, 1.0);
    const double u = 1 - t;
    const double b0 = u * u * u;
    const double b1 = 3 * u * u * t;
    const double b2 = 3 * u * t * t;
    const double b3 = t * t * t;
    const Vec2* p = &points_[3 * static_cast<std::size_t>(segment)];
    return {b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
            b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y};
}

std::vector<Vec2> BezierPath::Flatten(const BezierFlattening& settings) const {
    CheckSettings(settings);
    constexpr double kPi = 3.14159265358979323846;
    // The path turns by more than the angle error at p exactly when the angle between the
    // directions to its neighbours is below 180° − error, that is when the cosine of that
    // angle exceeds cos(180° − error) = −cos(error).
    const double cornerCosine = -Cosine(static_cast<double>(settings.maxAngleError) * kPi / 180);
    // On a straight run the two directions are opposite and their cosine is −1. A right-angled
    // turn has cosine 0, which is a corner for an error of 60° (threshold −0.5) but not for 120°
    // (threshold 0.5). Points that coincide have no direction and count as a corner, which also
    // avoids dividing by zero.
    const auto isCorner = [cornerCosine](Point at, Point from, Point to) {
        const Direction a{from.x - at.x, from.y - at.y};
        const Direction b{to.x - at.x, to.y - at.y};
        const double lengths = Dot(a, a) * Dot(b, b);
        return lengths == 0 || Dot(a, b) / std::sqrt(lengths) > cornerCosine;
    };
    const auto distance = [](Point a, Point b) {
        const Direction d{b.x - a.x, b.y - a.y};
        return std::sqrt(Dot(d, d));
    };
    const auto length = [](Vec2 a, Vec2 b) {
        const Direction d{static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y};
        return std::sqrt(Dot(d, d));
    };

    std::vector<Vec2> vertices{points_[0]};
    Point previous{points_[0].x, points_[0].y};
    Point last = previous;
    double travelled = 0;
    const std::int32_t segments = SegmentCount();
    for (std::int32_t segment = 0; segment < segments; ++segment) {
        const Vec2* p = &points_[3 * static_cast<std::size_t>(segment)];
        // Half the control polygon plus the chord serves as a rough length. Control points at 0,
        // 1, 2 and 3 on a line give 3 / 2 + 3 = 4.5, so 10 steps per unit make 45 steps.
        const double estimate =
            (length(p[0], p[1]) + length(p[1], p[2]) + length(p[2], p[3])) / 2 + length(p[0], p[3]);
        // At least one step, so that even a segment of no length reaches its end.
        const double steps = std::max(1.0, std::ceil(estimate * settings.stepsPerUnit));
        const double step = 1 / steps;
        const bool lastSegment = segment + 1 == segments;
        for (double t = step; t <= 1; t += step) {
            // Adding a rounded step over and over may stop just short of 1, so the path's last
            // sample is known by the next step passing 1, and is then moved onto the exact end.
            const bool atEnd = lastSegment && t + step > 1;
            if (atEnd) {
                t = 1;
            }
            const Point at = Evaluate(segment, t);
            const Point next = Evaluate(segment, t + step);
            // The second test measures against the last vertex kept, which catches a slow bend
            // that is too slight between neighbouring samples.
            const bool corner = isCorner(at, previous, next) || isCorner(at, last, next);
            if ((corner && travelled >= settings.minVertexDistance) || atEnd) {
                vertices.push_back({static_cast<float>(at.x), static_cast<float>(at.y)});
                travelled = 0;
                last = at;
            } else {
                travelled += distance(previous, at);
            }
            previous = at;
        }
    }
    return vertices;
}

}  // namespace platform
