#pragma once

#include <vector>

#include "core/wave.h"
#include "platform/math.h"

// Turns a wave into the points of its line, in the local space of the line's object: one unit
// of x per sample (sample i at x = i + 1), the sample value as y, z = 0. Implementations are
// components on the generator templates.
class IWaveGenerator {
  public:
    virtual std::vector<platform::Vec3> GenerateWave(const ::Wave& wave) const = 0;

  protected:
    ~IWaveGenerator() = default;
};
