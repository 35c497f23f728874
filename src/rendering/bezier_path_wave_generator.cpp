/*
 * Builds a Bezier spline through the samples, flattens it into vertices and lifts those to z = 0.
 * GenerateWave turns empty waves away before BuildPath.
 */
#include "rendering/bezier_path_wave_generator.h"

std::vector<platform::Vec3> BezierPathWaveGenerator::GenerateWave(const ::Wave& wave) const {
    if (wave.Length() <= 0) {
        return {};
    }
    const std::vector<platform::Vec2> vertices = BuildPath(wave).Flatten(kFlattening);
    std::vector<platform::Vec3> points;
    points.reserve(vertices.size());
    for (const platform::Vec2 vertex : vertices) {
        points.push_back({vertex.x, vertex.y, 0});
    }
    return points;
}

platform::BezierPath BezierPathWaveGenerator::BuildPath(const ::Wave& wave) {
    const std::int32_t length = wave.Length();
    std::vector<platform::Vec2> anchors;
    anchors.reserve(static_cast<std::size_t>(length) + 2);
    anchors.push_back({0, 0});
    // Sample i sits at x = i + 1, leaving x = 0 for the opening anchor: samples 2 and -1 give (0,
    // 0), (1, 2), (2, -1) and (3, 0).
    for (std::int32_t i = 0; i < length; ++i) {
        anchors.push_back({static_cast<float>(i + 1), wave[i]});
    }
    anchors.push_back({static_cast<float>(length + 1), 0});
    const std::vector<platform::Vec2> handles(anchors.size(), platform::Vec2{0.5f, 0});
    return platform::BezierPath(anchors, handles);
}
