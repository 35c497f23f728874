#pragma once

#include "rendering/wave_type.h"

// Whoever decides the scene's drawing style: the scene's game controller. Drawers find it with
// a scene search; a scene without one cannot draw.
class WaveStyleSource {
  public:
    virtual ~WaveStyleSource() = default;
    virtual ::WaveType WaveType() const = 0;
};
