#include "engine/sdl/tile_shape.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// SDL's software renderer drops the fraction of every vertex; the tile does the same first, so
// that its rectangles and the triangles beside them share edges on whole pixels.
Vec2 Pixel(Vec2 at) {
    return {std::trunc(at.x), std::trunc(at.y)};
}

// Where the corners' arcs start and end, anticlockwise from the right: exactly along the axes, so
// that the corners' fans meet the rows without a gap.
constexpr Vec2 kAxes[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
}  // namespace

void AddTile(Mesh& mesh, Vec2 centre, Vec2 size, Rgba colour, float roundness, float alpha) {
    const Vec2 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    // A tile no pixel of which would change costs nothing.
    if (half.x <= 0 || half.y <= 0 || ToSdlColor(colour, alpha).a == 0) {
        return;
    }
    const float radius = std::min(half.x, half.y) * std::clamp(roundness, 0.0f, 1.0f);
    const float inner = std::max(radius - kFeather * 0.5f, 0.0f);
    const float outer = radius + kFeather * 0.5f;
    // Light from the top: y is down, so the colour darkens as y grows.
    const auto colourAt = [&](float y, float edgeAlpha) {
        Rgba shaded = Shaded(colour, -kShading * (y - centre.y) / half.y);
        shaded.a *= edgeAlpha;
        return ToSdlColor(shaded, alpha);
    };
    // The corners' arc centres: top right, top left, bottom left, bottom right, anticlockwise on
    // the screen as output space is y down.
    const Vec2 arcs[] = {centre + Vec2{half.x - radius, -(half.y - radius)},
                         centre + Vec2{-(half.x - radius), -(half.y - radius)},
                         centre + Vec2{-(half.x - radius), half.y - radius},
                         centre + Vec2{half.x - radius, half.y - radius}};

    // The solid middle as rows of one colour each: SDL fills an upright rectangle of one colour
    // as a rectangle, much faster than triangles of changing colour.
    const Vec2 topLeft = Pixel(arcs[1]);
    const Vec2 bottomRight = Pixel(arcs[3]);
    const auto addRows = [&](float left, float right, float top, float bottom) {
        if (right <= left) {
            return;
        }
        for (float y = top; y < bottom;) {
            const SDL_Color c = colourAt(y + 0.5f, 1);
            // The shading only darkens downwards, so a colour's rows are one run: halving finds
            // its end (the first row of another colour, or the bottom).
            float end = y + 1;
            for (float last = bottom; end < last;) {
                const float middle = std::floor((end + last) * 0.5f);
                if (SameColour(colourAt(middle + 0.5f, 1), c)) {
                    end = middle + 1;
                } else {
                    last = middle;
                }
            }
            mesh.Quad(mesh.Add({left, y}, c), mesh.Add({right, y}, c), mesh.Add({right, end}, c),
                      mesh.Add({left, end}, c));
            y = end;
        }
    };
    const float innerTop = Pixel(arcs[1] - Vec2{0, inner}).y;
    const float innerBottom = Pixel(arcs[3] + Vec2{0, inner}).y;
    const float innerLeft = Pixel(arcs[1] - Vec2{inner, 0}).x;
    const float innerRight = Pixel(arcs[3] + Vec2{inner, 0}).x;
    addRows(topLeft.x, bottomRight.x, innerTop, topLeft.y);
    addRows(innerLeft, innerRight, topLeft.y, bottomRight.y);
    addRows(topLeft.x, bottomRight.x, bottomRight.y, innerBottom);

    // Each corner: a fan from its arc centre, then the soft edge all round.
    const int first = static_cast<int>(mesh.vertices.size());
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSteps; ++step) {
            const float angle =
                static_cast<float>(std::numbers::pi) * 0.5f *
                (static_cast<float>(corner) + static_cast<float>(step) / kCornerSteps);
            const Vec2 direction = step == 0              ? kAxes[corner]
                                   : step == kCornerSteps ? kAxes[(corner + 1) % 4]
                                                          : Vec2{std::cos(angle), -std::sin(angle)};
            const Vec2 in = Pixel(arcs[corner] + direction * inner);
            const Vec2 out = Pixel(arcs[corner] + direction * outer);
            mesh.Add(in, colourAt(in.y, 1));
            mesh.Add(out, colourAt(out.y, 0));
        }
    }
    if (inner > 0) {
        for (int corner = 0; corner < 4; ++corner) {
            const Vec2 arc = Pixel(arcs[corner]);
            const int middle = mesh.Add(arc, colourAt(arc.y, 1));
            const int rim = first + corner * 2 * (kCornerSteps + 1);
            for (int step = 0; step < kCornerSteps; ++step) {
                mesh.Triangle(middle, rim + 2 * step, rim + 2 * step + 2);
            }
        }
    }
    const int count = 4 * (kCornerSteps + 1);
    for (int i = 0; i < count; ++i) {
        const int innerI = first + 2 * i;
        const int innerJ = first + 2 * ((i + 1) % count);
        mesh.Quad(innerI, innerI + 1, innerJ + 1, innerJ);
    }
}

std::size_t TileCache::KeyHash::operator()(const Key& key) const {
    std::uint64_t hash = 14695981039346656037u;
    for (const std::uint32_t word : key) {
        hash = (hash ^ word) * 1099511628211u;
    }
    return static_cast<std::size_t>(hash);
}

void TileCache::Add(Mesh& mesh, Vec2 centre, Vec2 size, Rgba colour, float roundness, float alpha) {
    // By the bits of the floats: the same bits make the same tile.
    const float values[] = {centre.x, centre.y, size.x,   size.y,    colour.r,
                            colour.g, colour.b, colour.a, roundness, alpha};
    Key key;
    static_assert(sizeof(values) == sizeof(key));
    std::memcpy(key.data(), values, sizeof(key));
    auto [at, made] = tiles_.try_emplace(key);
    Entry& entry = at->second;
    entry.used = true;
    if (made) {
        AddTile(entry.shape, centre, size, colour, roundness, alpha);
    }
    const int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), entry.shape.vertices.begin(),
                         entry.shape.vertices.end());
    mesh.indices.reserve(mesh.indices.size() + entry.shape.indices.size());
    for (const int index : entry.shape.indices) {
        mesh.indices.push_back(first + index);
    }
}

void TileCache::EndFrame() {
    for (auto at = tiles_.begin(); at != tiles_.end();) {
        if (at->second.used) {
            at->second.used = false;
            ++at;
        } else {
            at = tiles_.erase(at);
        }
    }
}

}  // namespace platform::sdl
