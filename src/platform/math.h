/*
 * Small value vectors whose operators work component by component and return a new vector, leaving
 * both operands unchanged.
 */
#pragma once

#include <cstdint>

namespace platform {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    // The factor goes on the right: `v * 2` compiles, `2 * v` does not.
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact, with no tolerance: results rounded differently compare unequal, and a NaN component
    // makes a vector unequal even to itself.
    friend bool operator==(Vec2, Vec2) = default;
};

// z is 0 everywhere in the play area.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    // Component-wise product, as a scale applies to a position.
    friend Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3, Vec3) = default;
};

// Whole-number components, so equality has no rounding to fear; there is no implicit conversion to
// or from Vec2.
struct Vec2i {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(Vec2i, Vec2i) = default;
};

}  // namespace platform
