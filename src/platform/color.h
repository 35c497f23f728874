#pragma once

namespace platform {

// A colour with channels in 0..1.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    friend bool operator==(Rgba, Rgba) = default;
};

}  // namespace platform
