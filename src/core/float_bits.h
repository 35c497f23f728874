#pragma once

#include <cstdint>
#include <cstring>

// A float's bit pattern and back. Through memcpy, as the browser build's library has no
// std::bit_cast.
inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float FloatFromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
