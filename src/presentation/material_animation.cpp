/*
 * Play checks the material and starts Cycle, a coroutine that writes the property once per frame.
 * TargetMaterial is the single way to the material, and it is asked again for each write, so a
 * material swapped mid-cycle receives the later values.
 */
#include "presentation/material_animation.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/time.h"

namespace {

constexpr float kRest = 0.1f;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void MaterialAnimation::OnCreate() {
    TargetMaterial().SetFloat(property, 0);
}

void MaterialAnimation::Play() {
    // Fails here, for the caller, rather than inside the task.
    TargetMaterial();
    StartTask(Cycle());
}

platform::Material& MaterialAnimation::TargetMaterial() const {
    if (!material) {
        throw platform::NullReferenceError("MaterialAnimation on '" + Object().Name() +
                                           "' has no material");
    }
    return *material;
}

platform::Task MaterialAnimation::Cycle() {
    float value = 1;
    // The clamp lands exactly on 0, which ends the loop; this needs a positive speed. At speed 1
    // and 0.1 s frames the first value written is 0.9.
    while (value > 0) {
        value = Clamp01(value - speed * platform::Time::DeltaTime());
        TargetMaterial().SetFloat(property, value);
        co_await platform::NextFrame();
    }
    co_await platform::WaitSeconds(kRest);
    while (value < 1) {
        value = Clamp01(value + speed * platform::Time::DeltaTime());
        TargetMaterial().SetFloat(property, value);
        co_await platform::NextFrame();
    }
    TargetMaterial().SetFloat(property, 0);
}
