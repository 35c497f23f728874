#include "frame_pacer.h"

#include <algorithm>

namespace platform::sdl {

double FramePacer::NextFrame(int targetFrameRate, bool wait) {
    const int rate = targetFrameRate >= 1 ? targetFrameRate : kDefaultFrameRate;
    const double budget = 1.0 / rate;
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto elapsedSince = [frequency](Uint64 start) {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    };
    if (!frameStart_) {
        frameStart_ = SDL_GetPerformanceCounter();
        return budget;
    }
    if (wait) {
        // Sleep most of the rest, then spin the last millisecond: sleeps overshoot.
        for (double left = budget - elapsedSince(*frameStart_); left > 0;
             left = budget - elapsedSince(*frameStart_)) {
            if (left > 0.002) {
                SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
            }
        }
    }
    const double elapsed = elapsedSince(*frameStart_);
    frameStart_ = SDL_GetPerformanceCounter();
    return std::min(elapsed, kLongestFrame);
}

}  // namespace platform::sdl
