/*
 * Centres a line by moving its object left.
 */
#include "rendering/center_wave_positioner.h"

void CenterWavePositioner::UpdatePosition(const ::Wave& wave,
                                          platform::SceneObject& lineObject) const {
    const std::int32_t half = wave.Length() / 2;
    const platform::Vec3 position = lineObject.LocalPosition();
    // Sets x outright, so repeated calls don't drift: 5 samples at x scale 2 give -4.
    lineObject.SetLocalPosition(
        {-static_cast<float>(half) * lineObject.LocalScale().x, position.y, position.z});
}
