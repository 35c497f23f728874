#pragma once

#include <optional>
#include <random>

#include "input_script.h"
#include "platform/engine.h"

namespace soak {

// A player who does anything: taps on the named objects and controls of the scene, on random
// points, drags of the slider, keys. Draws from its own generator, never the game's.
class RandomPlayer {
  public:
    explicit RandomPlayer(std::uint32_t seed) : random_(seed) {}

    // A gesture on what the screen holds now, due at once.
    app::ScriptEvent NextMove(platform::Engine& engine);
    // Game seconds until the move after this one.
    double Pause();

  private:
    std::mt19937 random_;
};

}  // namespace soak
