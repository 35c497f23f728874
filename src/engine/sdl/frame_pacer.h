#pragma once

#include <SDL.h>

#include <optional>

namespace platform::sdl {

// Keeps frames at the game's target rate with vertical sync off, and measures the time that
// passed, for the frame's delta.
class FramePacer {
  public:
    // The rate when the game asks for none (Device::kDefaultFrameRate or any rate below one).
    static constexpr int kDefaultFrameRate = 60;
    // A longer gap (a stall, a window being dragged) counts as this much game time.
    static constexpr double kLongestFrame = 0.1;

    // Sleeps until 1 / rate seconds have passed since the previous frame began when `wait` is
    // set; then starts the next frame and returns the seconds since the previous one began.
    // The first call returns one frame at the rate.
    double NextFrame(int targetFrameRate, bool wait);
    // Starts the current frame again after the host slept through a time in which nothing
    // moved, and returns the seconds slept, in full: they are no stall.
    double Restart();
    // Seconds since the current frame began; 0 before the first.
    double SinceFrameStart() const;

  private:
    std::optional<Uint64> frameStart_;
};

}  // namespace platform::sdl
