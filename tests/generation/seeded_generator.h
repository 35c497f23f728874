#pragma once

#include <cstdint>

#include "generation/levels_generator.h"
#include "platform/engine.h"
#include "platform/random.h"

// A levels generator on a scene object of a fresh engine whose random source has a fixed seed.
// The newest living engine is the current one, whose random source every generator draws
// from: keep one alive at a time (see WithGenerator).
struct SeededGenerator {
    explicit SeededGenerator(std::uint32_t seed, SearchMode mode = SearchMode::Fast)
        : engine({.seed = seed, .echoLog = false}),
          generator(engine.CreateObject("Generator").AddComponent<LevelsGenerator>()) {
        generator.searchMode = mode;
    }

    // True while nothing has drawn from the engine's random source since its seeding.
    bool NothingDrawn(std::uint32_t seed) {
        return engine.Random().Range(0, 1 << 30) == platform::RandomSource(seed).Range(0, 1 << 30);
    }

    platform::Engine engine;
    LevelsGenerator& generator;
};

// What `use` returns from the generator of an engine of its own, gone before the next one.
template <class Use>
auto WithGenerator(std::uint32_t seed, SearchMode mode, const Use& use) {
    SeededGenerator seeded(seed, mode);
    return use(seeded.generator);
}
