#pragma once

#include <functional>

namespace platform::web {

// Runs `frame` at each of the browser's animation frames until it returns false, then stops
// calling it; whatever changes the loop's timing (SDL's vertical sync) is undone after the frame,
// so a hidden page runs no frames. Returns at once: the browser owns the loop, so whatever `frame`
// uses must outlive main(). Only one loop runs; starting another replaces it.
void RunMainLoop(std::function<bool()> frame);

}  // namespace platform::web
