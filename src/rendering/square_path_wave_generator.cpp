/*
 * Traces a wave as a step line, drawing the vertical edges by repeating an x with a new y. A
 * single sample of 3 gives (0, 0), (0.5, 0), (0.5, 3), (1.5, 3), (1.5, 0) and (2.5, 0).
 */
#include "rendering/square_path_wave_generator.h"

std::vector<platform::Vec3> SquarePathWaveGenerator::GenerateWave(const ::Wave& wave) const {
    const std::int32_t length = wave.Length();
    std::vector<platform::Vec3> points;
    points.reserve(2 * static_cast<std::size_t>(length) + 4);
    points.push_back({0, 0, 0});
    points.push_back({0.5f, 0, 0});
    for (std::int32_t i = 0; i < length; ++i) {
        const float x = static_cast<float>(i);
        points.push_back({x + 0.5f, wave[i], 0});
        points.push_back({x + 1.5f, wave[i], 0});
    }
    const float end = static_cast<float>(length);
    points.push_back({end + 0.5f, 0, 0});
    points.push_back({end + 1.5f, 0, 0});
    return points;
}
