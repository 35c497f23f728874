#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "temp_dir.h"

// One run of the game for a test: a quiet engine with a fixed seed, so every run repeats, whose
// player files go to a fresh directory that is removed when the test ends. Suites build their
// scenes on it. A derived fixture's members go before the engine does, so state that hooks still
// reach while the engine tears down stays in a fixture of its own (tests/engine/recorder.h).
class EngineFixture : public ::testing::Test {
  protected:
    static constexpr float kFrameTime = 1.0f / 60;

    explicit EngineFixture(std::uint32_t seed = 1) : engine(Options(seed)) { UseDataDirectory(); }

    // Ends this run, teardown hooks and all, and starts the next one on the same files.
    void Restart(std::uint32_t seed) {
        // The same member is ended and made again, so every reference to `engine` goes on naming
        // the current run.
        std::destroy_at(&engine);
        std::construct_at(&engine, Options(seed));
        UseDataDirectory();
    }

    void Steps(int frames, float delta = kFrameTime) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(delta);
        }
    }

    // Error lines the engine logged, among them exceptions that escaped hooks.
    std::vector<std::string> Errors() { return engine.Log().Lines(platform::LogLevel::Error); }
    bool LoggedError() { return !Errors().empty(); }

    // Declared before the engine: its teardown may still save the player's files.
    TempDir data;
    platform::Engine engine;

  private:
    static platform::EngineOptions Options(std::uint32_t seed) {
        return {.seed = seed, .echoLog = false};
    }
    void UseDataDirectory() { platform::Storage::SetDataDirectory(data.Path()); }
};
