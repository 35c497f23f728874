#pragma once

#include "core/wave.h"
#include "platform/scene.h"
#include "rendering/wave_positioner.h"

// Shifts the line left by half the sample count (rounded down) in the line's own x scale,
// keeping its local y and z.
class CenterWavePositioner : public platform::Component, public IWavePositioner {
  public:
    void UpdatePosition(const ::Wave& wave, platform::SceneObject& lineObject) const override;
};
