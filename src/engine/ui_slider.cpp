/*
 * Keeps a slider's value within its limits by passing both setters through ClampValue; SetValue
 * alone notifies, and only if the constrained value changed.
 */
#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/ui.h"

namespace platform {

float Slider::ClampValue(float value) const {
    if (std::isnan(value)) {
        throw ArgumentError("A slider's value cannot be NaN");
    }
    // The limits may be reversed, such as 10 and 0, but std::clamp requires low ≤ high.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = std::clamp(value, low, high);
    // nearbyint in the default rounding mode rounds halves to even.
    return wholeNumbers ? std::nearbyint(clamped) : clamped;
}

void Slider::SetValue(float value) {
    const float constrained = ClampValue(value);
    if (constrained != value_) {
        value_ = constrained;
        onValueChanged.Raise(constrained);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = ClampValue(value);
}

}  // namespace platform
