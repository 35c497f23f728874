#pragma once

#include <string>
#include <string_view>

#include "platform/color.h"

// The immediate-mode overlay: labels that components draw from their OnOverlay hook, every
// frame anew, over the scene and the UI. Unlike the UI's, overlay rectangles are in screen
// pixels with the origin at the top left and y down, so (20, 20) is near the top left corner.
namespace platform {

struct OverlayRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const OverlayRect&, const OverlayRect&) = default;
};

// A fresh style is white text of 14 pixels.
struct OverlayStyle {
    float fontSize = 14;
    Rgba color{1, 1, 1, 1};

    friend bool operator==(const OverlayStyle&, const OverlayStyle&) = default;
};

// A label as the backend gets it: the text from the rectangle's top left, wrapped at its width
// and cut off at its edges.
struct OverlayLabel {
    OverlayRect rect;
    std::string text;
    OverlayStyle style;

    friend bool operator==(const OverlayLabel&, const OverlayLabel&) = default;
};

namespace Overlay {

// Draws the label this frame. Throws InvalidOperationError outside the overlay pass.
void Label(const OverlayRect& rect, std::string_view text, const OverlayStyle& style = {});

}  // namespace Overlay

}  // namespace platform
