/*
 * Tests two rectangles for shared area and formats one as its min and max corners.
 */
#pragma once

#include <string>

#include "platform/ui.h"

// Screen rectangles as layout tests compare and report them.
inline bool Overlap(const platform::ScreenRect& a, const platform::ScreenRect& b) {
    // Strict comparisons let rectangles touch: x spans 0 to 10 and 10 to 20 do not overlap, since
    // 10 < 10 fails.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

inline std::string Describe(const platform::ScreenRect& rect) {
    return "(" + std::to_string(rect.min.x) + ", " + std::to_string(rect.min.y) + ")-(" +
           std::to_string(rect.max.x) + ", " + std::to_string(rect.max.y) + ")";
}
