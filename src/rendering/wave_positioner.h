#pragma once

#include "core/wave.h"
#include "platform/scene.h"

// Places a drawn line after every redraw. Implementations are components on the drawer's object.
class IWavePositioner {
  public:
    virtual void UpdatePosition(const ::Wave& wave, platform::SceneObject& lineObject) const = 0;

  protected:
    ~IWavePositioner() = default;
};
