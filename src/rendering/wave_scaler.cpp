/*
 * Computes one uniform scale that fits a line into the rectangle and passes it, with a matching x
 * offset, to the drawer's object. Both fitting paths end in Apply, which overwrites the local
 * scale and position, so repeated calls do not accumulate.
 */
#include "rendering/wave_scaler.h"

#include <algorithm>
#include <cmath>

void WaveScaler::ScaleWave() {
    const ::Wave& wave = _drawer->Wave();
    const std::int32_t length = wave.Length();
    const platform::Vec2 range = GetWaveMinMax(wave);
    // Samples from -3 to 1 give an amplitude of 3, so the line needs a height of 6.
    const float amplitude = std::max(std::fabs(range.x), std::fabs(range.y));
    const float width = static_cast<float>(length + 1);
    // A zero amplitude gives an infinite height ratio, leaving the width to decide.
    float scale = std::min(_rect.x / width, _rect.y / (2 * amplitude));
    scale = std::min(_maxScale, scale);
    Apply(scale, -0.5f * scale * width);
}

void WaveScaler::FitWave(float width, float height) {
    const float extent = width + 1;
    const float scale = std::min(_rect.x / extent, _rect.y / height);
    Apply(scale, -0.5f * extent * scale);
}

platform::Vec2 WaveScaler::GetWaveMinMax(const ::Wave& wave) {
    float min = 100;
    float max = -100;
    const auto take = [&](float value) {
        if (value < min) {
            min = value;
        }
        if (value > max) {
            max = value;
        }
    };
    // Taking 0 first replaces both starting bounds, so an empty wave yields (0, 0).
    take(0);
    for (const float sample : wave.Points()) {
        take(sample);
    }
    return {min, max};
}

void WaveScaler::Apply(float scale, float x) {
    platform::SceneObject& object = _drawer->Object();
    object.SetLocalScale({scale, scale, scale});
    object.SetLocalPosition({x, 0, 0});
}
