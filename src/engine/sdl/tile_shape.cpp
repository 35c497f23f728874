#include "tile_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sdl {

namespace {
constexpr int kCornerSteps = 8;
// The top edge is this much lighter and the bottom this much darker than the colour.
constexpr float kShading = 0.08f;

Rgba Shaded(Rgba colour, float light) {
    const auto channel = [light](float c) { return std::clamp(c * (1 + light), 0.0f, 1.0f); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}
}  // namespace

void AddTile(Mesh& mesh, Vec2 centre, Vec2 size, Rgba colour, float roundness, float alpha) {
    const Vec2 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    // A tile no pixel of which would change costs nothing.
    if (half.x <= 0 || half.y <= 0 || ToSdlColor(colour, alpha).a == 0) {
        return;
    }
    const float radius = std::min(half.x, half.y) * std::clamp(roundness, 0.0f, 1.0f);
    // The outline, corner by corner, as unit directions from each corner's arc centre.
    struct Rim {
        Vec2 arcCentre;
        Vec2 direction;
    };
    std::vector<Rim> rim;
    const Vec2 corners[] = {{half.x - radius, -(half.y - radius)},
                            {-(half.x - radius), -(half.y - radius)},
                            {-(half.x - radius), half.y - radius},
                            {half.x - radius, half.y - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSteps; ++step) {
            // Anticlockwise on the screen from the right; output space is y down.
            const float angle =
                static_cast<float>(std::numbers::pi) * 0.5f *
                (static_cast<float>(corner) + static_cast<float>(step) / kCornerSteps);
            rim.push_back({corners[corner], {std::cos(angle), -std::sin(angle)}});
        }
    }
    // Light from the top: y is down, so the colour darkens as y grows.
    const auto colourAt = [&](float y, float edgeAlpha) {
        Rgba shaded = Shaded(colour, -kShading * y / half.y);
        shaded.a *= edgeAlpha;
        return ToSdlColor(shaded, alpha);
    };
    const int middle = mesh.Add(centre, colourAt(0, 1));
    const int first = static_cast<int>(mesh.vertices.size());
    for (const Rim& at : rim) {
        const Vec2 inner = at.arcCentre + at.direction * std::max(radius - kFeather * 0.5f, 0.0f);
        const Vec2 outer = at.arcCentre + at.direction * (radius + kFeather * 0.5f);
        mesh.Add(centre + inner, colourAt(inner.y, 1));
        mesh.Add(centre + outer, colourAt(outer.y, 0));
    }
    const int count = static_cast<int>(rim.size());
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        const int innerI = first + 2 * i;
        const int innerJ = first + 2 * j;
        mesh.Triangle(middle, innerI, innerJ);
        mesh.Quad(innerI, innerI + 1, innerJ + 1, innerJ);
    }
}

}  // namespace platform::sdl
