#pragma once

#include "core/wave.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "rendering/wave_drawer.h"

// Scales and moves a drawer's object so that its line fits a rectangle of the play area,
// centred horizontally on the parent's origin, with the zero line at the parent's origin.
class WaveScaler : public platform::Component {
  public:
    // Width (x) and height (y) of the area, in the units of the drawer object's parent.
    platform::Vec2 _rect{0, 0};
    platform::Ref<WaveDrawer> _drawer;
    // The fitting never enlarges beyond this.
    float _maxScale = 1;

    // Fits the drawer's wave: L + 1 units wide and twice its largest excursion from 0 high, so
    // that both signs fit whatever the samples. A wave of zeros is fitted by its width alone.
    void ScaleWave();
    // Fits an extent of width + 1 by height, without the cap.
    void FitWave(float width, float height);

  private:
    // (min, max) of 0 and the samples, so the zero line is always inside.
    static platform::Vec2 GetWaveMinMax(const ::Wave& wave);

    void Apply(float scale, float x);
};
