#pragma once

#include <string_view>

namespace content {

// The TrueType bytes of the UI font, built into the program: DejaVu Sans cut to the characters
// the game shows by tools/cut-font.py (its license beside it in assets/fonts).
std::string_view UiFont();

}  // namespace content
