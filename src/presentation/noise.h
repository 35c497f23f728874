#pragma once

#include <vector>

#include "platform/post_processing.h"

// The settings of the noise screen effect, which lays animated grain over the picture. Its
// renderer is NoisePostProcess; it runs after the stack's own effects, as "Custom/Noise".
class Noise : public platform::PostProcessEffectSettings {
  public:
    static constexpr const char* kMenuItem = "Custom/Noise";

    // Registers the effect with the current engine's post-processing stack.
    static void Register();

    std::vector<platform::ParameterOverride*> Parameters() override {
        return {&enabled, &effectSize};
    }

    // Passed to the shader as "_EffectSize".
    platform::FloatParameter effectSize{0.5f};
};
