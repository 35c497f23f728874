/*
 * Converts points between the window, the game's screen and the renderer's output. The constructor
 * derives the screen size once; the conversions scale by ratios of the stored sizes and flip y.
 */
#include "engine/sdl/screen_mapping.h"

#include <algorithm>
#include <cmath>

#include "platform/ui.h"

namespace platform::sdl {

namespace {
// Keeps the divisions below from meeting a zero size.
Vec2i AtLeastOne(Vec2i size) {
    return {std::max(size.x, 1), std::max(size.y, 1)};
}

Vec2 ToFloat(Vec2i size) {
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}
}  // namespace

ScreenMapping::ScreenMapping(Vec2i windowPoints, Vec2i outputPixels)
    : window_(AtLeastOne(windowPoints)), output_(AtLeastOne(outputPixels)) {
    const Vec2 output = ToFloat(output_);
    const Vec2 layout = UI::LayoutSizeFor(output);
    // The smaller ratio wins, so the other direction grows: an output of 540 × 1200 with a layout
    // of 1080 × 1920 gives min(0.5, 0.625) = 0.5 and a screen of 1080 × 2400.
    const float fit = std::min(output.x / layout.x, output.y / layout.y);
    screen_ = AtLeastOne({static_cast<std::int32_t>(std::lround(output.x / fit)),
                          static_cast<std::int32_t>(std::lround(output.y / fit))});
}

// Uses the rounded screen size, so the two factors can differ slightly.
Vec2 ScreenMapping::OutputPerScreen() const {
    const Vec2 output = ToFloat(output_);
    const Vec2 screen = ToFloat(screen_);
    return {output.x / screen.x, output.y / screen.y};
}

Vec2 ScreenMapping::WindowToScreen(Vec2 windowPoint) const {
    const Vec2 window = ToFloat(window_);
    const Vec2 screen = ToFloat(screen_);
    return {windowPoint.x / window.x * screen.x, (1 - windowPoint.y / window.y) * screen.y};
}

Vec2 ScreenMapping::ScreenToOutput(Vec2 screenPoint) const {
    const Vec2 scale = OutputPerScreen();
    return {screenPoint.x * scale.x, static_cast<float>(output_.y) - screenPoint.y * scale.y};
}

}  // namespace platform::sdl
