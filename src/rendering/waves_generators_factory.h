#pragma once

#include <memory>

#include "platform/assets.h"
#include "rendering/wave_generator.h"
#include "rendering/wave_type.h"
#include "shell/prefabs_list.h"

// Builds the point generator of a drawing style from the template listed under the style's name.
class WavesGeneratorsFactory : public platform::Asset {
  public:
    // One entry per style, with the ids "Bezier" and "Square".
    std::shared_ptr<PrefabsList> wavesGeneratorsPrefabs;

    // Instantiates the style's template at the scene root and returns its generator. Every call
    // makes a new instance, which lives until its scene is unloaded. Throws ArgumentError when
    // the list has no entry for the style, NullReferenceError without a list or when the
    // template carries no generator.
    IWaveGenerator& Build(WaveType type) const;
};
