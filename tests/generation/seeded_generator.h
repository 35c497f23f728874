#pragma once

#include <cstdint>

#include "generation/levels_generator.h"
#include "platform/engine.h"
#include "platform/random.h"

// A levels generator on a scene object of a fresh engine, and the engine's random source, seeded
// with a fixed seed, for the generator's draws.
struct SeededGenerator {
    explicit SeededGenerator(std::uint32_t seed, SearchMode mode = SearchMode::Fast)
        : engine({.seed = seed, .echoLog = false}),
          generator(engine.CreateObject("Generator").AddComponent<LevelsGenerator>()),
          random(engine.Random()) {
        generator.searchMode = mode;
    }

    // True while nothing has drawn from the random source since its seeding.
    bool NothingDrawn(std::uint32_t seed) {
        return random.Range(0, 1 << 30) == platform::RandomSource(seed).Range(0, 1 << 30);
    }

    platform::Engine engine;
    LevelsGenerator& generator;
    platform::RandomSource& random;
};

// What `use` returns from the generator and random source of an engine of its own.
template <class Use>
auto WithGenerator(std::uint32_t seed, SearchMode mode, const Use& use) {
    SeededGenerator seeded(seed, mode);
    return use(seeded.generator, seeded.random);
}
