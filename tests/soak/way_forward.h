#pragma once

#include <optional>
#include <string>

#include "input_script.h"
#include "platform/engine.h"

namespace soak {

// Shows that the game has a way on from where it stands, by taking it: the moves a player who
// knows the answer makes, one gesture at a time. Each call looks at the game afresh and gives
// the next gesture, or none while there is nothing to do but wait (a morph, a panel coming in,
// the overlay). One is made for each attempt; the caller gives up when no new level comes
// within its time.
class WayForward {
  public:
    // The next gesture, due at once.
    std::optional<app::ScriptEvent> NextMove(platform::Engine& engine);
    // Why the level in play cannot be solved by taps, or none when it can.
    static std::optional<std::string> Unsolvable(platform::Engine& engine);

  private:
    // The slider shifts the wave switched on last, which the game does not show: it is known
    // only right after this attempt switched one on.
    std::string switchedOn_;
    bool sliderReset_ = false;
};

}  // namespace soak
