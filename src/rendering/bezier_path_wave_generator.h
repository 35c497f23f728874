#pragma once

#include <vector>

#include "core/wave.h"
#include "platform/bezier_path.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "rendering/wave_generator.h"

// A smooth curve through the samples, flat at every sample and at both ends, from (0, 0) to
// (L + 1, 0). Between neighbouring samples it moves monotonically, with no overshoot, because
// every anchor's handles lie at the anchor's height. An empty wave gives no points.
class BezierPathWaveGenerator : public platform::Component, public IWaveGenerator {
  public:
    static constexpr platform::BezierFlattening kFlattening{
        .maxAngleError = 0.3f, .minVertexDistance = 0.05f, .stepsPerUnit = 10};

    std::vector<platform::Vec3> GenerateWave(const ::Wave& wave) const override;

    // The spline of a non-empty wave: anchors (0, 0), (i + 1, w(i)) for every sample and
    // (L + 1, 0), each with horizontal handles half a unit long.
    static platform::BezierPath BuildPath(const ::Wave& wave);
};
