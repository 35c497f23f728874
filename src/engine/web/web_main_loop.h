#pragma once

#include <functional>
#include <optional>

namespace platform::web {

// Runs `frame` at each of the browser's animation frames until it returns false, then stops
// calling it; whatever changes the loop's timing (SDL's vertical sync) is undone after the frame,
// so a hidden page runs no frames. Returns at once: the browser owns the loop, so whatever `frame`
// uses must outlive main(). Only one loop runs; starting another replaces it.
void RunMainLoop(std::function<bool()> frame);

// Called from a frame: the loop asks the browser for no more animation frames until WakeMainLoop
// or, when given, that many milliseconds have passed. A page at rest then costs the browser
// nothing, not even the animation frames' own work.
void SleepMainLoop(std::optional<int> milliseconds);

// The loop runs its frames again from the next animation frame; nothing when it is awake.
void WakeMainLoop();

}  // namespace platform::web
