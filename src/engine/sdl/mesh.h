#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"

namespace platform::sdl {

// Width of the fade from a shape's colour to nothing at its edge, in pixels, for every shape.
inline constexpr float kFeather = 1.25f;

// The colour seen through a tint: channel by channel, the product.
inline Rgba Tinted(Rgba colour, Rgba tint) {
    return {colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a};
}

// Colour channels in 0..1 to bytes; alpha is multiplied by `alpha` (a group's fade).
inline SDL_Color ToSdlColor(Rgba colour, float alpha = 1) {
    const auto byte = [](float channel) {
        return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a * alpha)};
}

inline bool SameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Triangles in output pixels, drawn with one SDL_RenderGeometry call.
struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    int Add(Vec2 position, SDL_Color colour) {
        vertices.push_back({{position.x, position.y}, colour, {0, 0}});
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Bit for bit: the same triangles in the same colours.
    bool operator==(const Mesh& other) const {
        return indices == other.indices && vertices.size() == other.vertices.size() &&
               (vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(),
                                                vertices.size() * sizeof(SDL_Vertex)) == 0);
    }
    void Draw(SDL_Renderer* renderer, SDL_Surface* ownPixels = nullptr) const {
        Draw(renderer, indices, ownPixels);
    }
    // Only the triangles of `some`, indices into these vertices. SDL's software renderer fills
    // two triangles that make an upright rectangle of one colour as a rectangle, blending it even
    // when it is opaque; large ones are filled here instead, to the same pixels: opaque ones
    // without blending, and, when `ownPixels` are the pixels the renderer draws into, translucent
    // ones by BlendFill.
    void Draw(SDL_Renderer* renderer, const std::vector<int>& some,
              SDL_Surface* ownPixels = nullptr) const;
};

}  // namespace platform::sdl
