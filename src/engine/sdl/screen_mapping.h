#pragma once

#include "platform/math.h"

namespace platform::sdl {

// How the window's points, the renderer's output pixels and the game's screen pixels relate.
//
// The game's screen is the output scaled so that the UI layout of its shape
// (UI::LayoutSizeFor) fits it exactly in one direction: a portrait 9:16 window of any size and
// pixel density is a 1080 × 1920 screen, a 16:9 one 1920 × 1080, so screen pixels mean the same
// as on the headless backend, while a wider or taller window gets a longer screen in that
// direction and keeps its real aspect ratio for the camera. Window points
// and output pixels have their origin at the top left with y down; the screen's origin is at the
// bottom left with y up.
class ScreenMapping {
  public:
    // Sizes below one are taken as one, as a minimised window may report zero.
    ScreenMapping(Vec2i windowPoints, Vec2i outputPixels);

    Vec2i WindowSize() const { return window_; }
    Vec2i ScreenSize() const { return screen_; }
    Vec2i OutputSize() const { return output_; }

    Vec2 WindowToScreen(Vec2 windowPoint) const;
    Vec2 ScreenToOutput(Vec2 screenPoint) const;
    // Output pixels per screen pixel, along x and y.
    Vec2 OutputPerScreen() const;

  private:
    Vec2i window_;
    Vec2i output_;
    Vec2i screen_;
};

}  // namespace platform::sdl
