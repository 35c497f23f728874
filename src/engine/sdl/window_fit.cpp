#include "engine/sdl/window_fit.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {
// Room left for the title bar and the frame, as a share of the usable area.
constexpr float kFrameShare = 0.92f;
}  // namespace

WindowSize FitWindowToArea(WindowSize wanted, WindowSize usable) {
    if (wanted.width <= 0 || wanted.height <= 0 || usable.width <= 0 || usable.height <= 0) {
        return wanted;
    }
    const float room = std::min(kFrameShare * static_cast<float>(usable.width) / wanted.width,
                                kFrameShare * static_cast<float>(usable.height) / wanted.height);
    // A minimum of the same proportions, so the layout keeps its shape.
    const float floor = std::max(static_cast<float>(kMinimumWindowSize.width) / wanted.width,
                                 static_cast<float>(kMinimumWindowSize.height) / wanted.height);
    const float scale = std::max(std::min(1.0f, room), std::min(1.0f, floor));
    return {static_cast<int>(std::lround(wanted.width * scale)),
            static_cast<int>(std::lround(wanted.height * scale))};
}

}  // namespace platform::sdl
