#pragma once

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

}  // namespace app::web
