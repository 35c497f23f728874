#pragma once

#include <string_view>

namespace content {

// The window's icon as PNG bytes, built into the program: the game's icon at 64 pixels
// (tools/make-icons.py draws it with the desktop's and the browser's icons).
std::string_view WindowIcon();

}  // namespace content
