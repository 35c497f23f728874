#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace platform::detail {

// A UI rectangle on the screen and the pixels per canvas unit in it, which carry the canvas
// scale and the scales of the objects above.
struct UiFrame {
    ScreenRect rect;
    Vec2 unit;
};

// The frame of a root canvas on the current screen.
UiFrame RootCanvasFrame();
// The frame of an object below a root canvas, from its parent's frame.
UiFrame PlaceInParent(const SceneObject& object, const UiFrame& parent);

}  // namespace platform::detail
