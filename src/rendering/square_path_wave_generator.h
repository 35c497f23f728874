#pragma once

#include <vector>

#include "core/wave.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "rendering/wave_generator.h"

// A step line: one flat step per sample, centred on the sample's x and a unit wide, between a
// half-unit baseline at each end. 2L + 4 points for L samples, ending at x = L + 1.5.
class SquarePathWaveGenerator : public platform::Component, public IWaveGenerator {
  public:
    std::vector<platform::Vec3> GenerateWave(const ::Wave& wave) const override;
};
