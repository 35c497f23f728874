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
// The frame of an object below a root canvas, from its parent's frame; without `ownScale` the
// object's own scale is taken as 1 (what it is at rest).
UiFrame PlaceInParent(const SceneObject& object, const UiFrame& parent, bool ownScale = true);
// The same with the object's rectangle, or null for none.
UiFrame PlaceInParent(const SceneObject& object, const UiRect* rect, const UiFrame& parent,
                      bool ownScale = true);

// Where an object of a tree walk sits in the UI: below a canvas or not, the sorting order of
// the nearest canvas, and its frame.
struct UiPlacement {
    bool underCanvas = false;
    int sortingOrder = 0;
    UiFrame frame;
    // The object's own canvas, and the rectangle it was placed by, if any.
    const Canvas* canvas = nullptr;
    const UiRect* rect = nullptr;
};

// Moves a walk's placement from an object's parent down to the object. False when the object
// and everything below it are out of the UI: inactive, or under a disabled canvas.
bool EnterUiObject(const SceneObject& object, UiPlacement& placement);

}  // namespace platform::detail
