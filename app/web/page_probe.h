#pragma once

#include <cstddef>
#include <string>

#include "platform/engine.h"

namespace app::web {

// What the page, and a browser test driving it, can read of the running game without changing
// it: JSON about the named active object,
//     {"screen": [width, height], "tap": [x, y] or null, "over": "NAME" or null,
//      "text": "..." or null}
// with the screen and the point a tap on the object lands on (as a script's `tap NAME`) in
// screen pixels, origin bottom left, y up; the topmost UI object that takes hits at that point
// (a scene object's tap goes through only when there is none); and the text the object shows.
// "null" when no active object has the name.
std::string DescribeObject(const platform::Engine& engine, const std::string& name);

// The controls of the screen in front (ScreenControls::InFront), for the page's screen-reader
// layer: {"screen": [width, height], "panel": true when a screen covers the scene,
// "controls": [{"name": "...", "rect": [left, bottom, right, top]}, ...]} in reading order, in
// screen pixels, origin bottom left, y up.
std::string DescribeControls();

// Taps the middle of the index-th control of DescribeControls, as a finger would; false when
// there is no such control now.
bool TapControl(std::size_t index);

}  // namespace app::web
