#pragma once

#include "platform/color.h"

namespace Extensions {

// The same red, green and blue with the given alpha.
constexpr platform::Rgba WithAlpha(platform::Rgba color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace Extensions
