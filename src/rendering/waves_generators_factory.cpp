/*
 * Looks up a style's template by its name, instantiates it and hands back the generator found on
 * the new object. The list and the template are checked before anything is instantiated, so those
 * two failures leave no object behind.
 */
#include "rendering/waves_generators_factory.h"

#include <string>

#include "platform/engine.h"
#include "platform/errors.h"

IWaveGenerator& WavesGeneratorsFactory::Build(WaveType type) const {
    if (!wavesGeneratorsPrefabs) {
        throw platform::NullReferenceError("The waves generators factory has no template list");
    }
    const std::string id = WaveTypeName(type);
    const platform::Template prefab = wavesGeneratorsPrefabs->GetPrefab(id);
    if (!prefab) {
        throw platform::ArgumentError("The waves generators factory has no template \"" + id +
                                      "\"");
    }
    platform::SceneObject& instance = platform::Engine::Current().Instantiate(prefab);
    auto* generator = instance.GetComponent<IWaveGenerator>();
    if (!generator) {
        throw platform::NullReferenceError("The generator template \"" + id +
                                           "\" carries no wave generator");
    }
    // The reference points into the new instance, so it must not be used after that scene is
    // unloaded.
    return *generator;
}
