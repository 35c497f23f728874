/*
 * Times frames with SDL's performance counter: NextFrame can sleep out the rest of a frame, then
 * returns how long it lasted and starts the next. The methods share frameStart_, which is empty
 * until NextFrame or Restart first sets it.
 */
#include "engine/sdl/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform::sdl {

namespace {
double SecondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

double FramePacer::NextFrame(int targetFrameRate, bool wait) {
    const int rate = targetFrameRate >= 1 ? targetFrameRate : kDefaultFrameRate;
    const double budget = 1.0 / rate;
    if (!frameStart_) {
        frameStart_ = SDL_GetPerformanceCounter();
        return budget;
    }
    if (wait) {
        // The thread sleeps the rest of the frame; a sleep that wakes early sleeps again.
        for (double left = budget - SecondsSince(*frameStart_); left > 0;
             left = budget - SecondsSince(*frameStart_)) {
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    const double elapsed = SecondsSince(*frameStart_);
    frameStart_ = SDL_GetPerformanceCounter();
    // After a stall of 2.5 seconds the caller gets 0.1; Restart returns such a gap whole.
    return std::min(elapsed, kLongestFrame);
}

double FramePacer::SinceFrameStart() const {
    return frameStart_ ? SecondsSince(*frameStart_) : 0;
}

// Moving the start to now keeps the time slept out of what NextFrame returns next.
double FramePacer::Restart() {
    const double slept = frameStart_ ? SecondsSince(*frameStart_) : 0;
    frameStart_ = SDL_GetPerformanceCounter();
    return slept;
}

}  // namespace platform::sdl
