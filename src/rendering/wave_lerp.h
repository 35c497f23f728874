#pragma once

#include "core/wave.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/task.h"
#include "rendering/wave_drawer.h"

// Morphs a drawer from one wave to another, redrawing the sample-wise interpolation once per
// frame. At most one morph runs per component.
class WaveLerp : public platform::Component {
  public:
    // Stops the running morph, which leaves its drawer on the wave it drew last, and starts a
    // new one; its first frame is drawn before this returns. Progress grows by delta × speed
    // after every drawn frame, and the morph ends after drawing endWave at progress 1 or more.
    void Lerp(::Wave startWave, ::Wave endWave, float speed, WaveDrawer& drawer);

  private:
    platform::Task LerpWaveEnumerator(::Wave startWave, ::Wave endWave, float speed,
                                      platform::Ref<WaveDrawer> drawer);
};
