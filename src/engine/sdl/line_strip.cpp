#include "engine/sdl/line_strip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform::sdl {

namespace {
// A join's corner may reach this many half widths out; sharper turns are cut short.
constexpr float kMiterLimit = 3;

float Length(Vec2 v) {
    return std::hypot(v.x, v.y);
}

Vec2 Normalised(Vec2 v) {
    const float length = Length(v);
    return length > 0 ? v * (1 / length) : Vec2{};
}

// The left-hand normal of a direction, in a y-down space.
Vec2 NormalOf(Vec2 direction) {
    return {direction.y, -direction.x};
}

Rgba Blend(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

std::vector<Vec2> WithoutRepeats(const std::vector<Vec2>& points) {
    std::vector<Vec2> kept;
    kept.reserve(points.size());
    for (const Vec2& point : points) {
        if (kept.empty() || Length(point - kept.back()) > 1e-3f) {
            kept.push_back(point);
        }
    }
    return kept;
}

// The direction to push a point's edges out along, scaled so that the edges stay parallel to
// both segments at a join.
Vec2 JoinOffset(const std::vector<Vec2>& points, std::size_t i) {
    const std::size_t last = points.size() - 1;
    const Vec2 before = NormalOf(
        Normalised(points[std::max<std::size_t>(i, 1)] - points[std::max<std::size_t>(i, 1) - 1]));
    const Vec2 after =
        NormalOf(Normalised(points[std::min(i, last - 1) + 1] - points[std::min(i, last - 1)]));
    const Vec2 miter = Normalised(before + after);
    const float cosine = miter.x * before.x + miter.y * before.y;
    if (cosine <= 1 / kMiterLimit) {
        return before;
    }
    return miter * (1 / cosine);
}
}  // namespace

void AddLineStrip(Mesh& mesh, const std::vector<Vec2>& input, const LineStyle& style) {
    if (ToSdlColor(style.startColor, style.alpha).a == 0 &&
        ToSdlColor(style.endColor, style.alpha).a == 0) {
        return;
    }
    const std::vector<Vec2> points = WithoutRepeats(input);
    if (points.size() < 2) {
        return;
    }
    std::vector<float> along(points.size(), 0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        along[i] = along[i - 1] + Length(points[i] - points[i - 1]);
    }
    const float total = along.back();

    int previous = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float t = along[i] / total;
        const float half = (style.startWidth + (style.endWidth - style.startWidth) * t) * 0.5f;
        Rgba colour = Blend(style.startColor, style.endColor, t);
        // A hairline fades rather than thins below the feather.
        colour.a *= std::min(1.0f, std::max(half, 0.0f) * 2 / kFeather);
        const float inner = std::max(half - kFeather * 0.5f, 0.0f);
        const float outer = std::max(half, kFeather * 0.5f) + kFeather * 0.5f;
        const Vec2 offset = JoinOffset(points, i);
        const SDL_Color solid = ToSdlColor(colour, style.alpha);
        const SDL_Color clear{solid.r, solid.g, solid.b, 0};

        const int first = mesh.Add(points[i] + offset * outer, clear);
        mesh.Add(points[i] + offset * inner, solid);
        mesh.Add(points[i] - offset * inner, solid);
        mesh.Add(points[i] - offset * outer, clear);
        if (previous >= 0) {
            // SDL's software renderer fills two triangles in a row that make an upright rectangle
            // of one colour as a rectangle, rounded otherwise than the triangles beside it: a
            // crack along the solid middle. Each band's second triangle comes after all first ones.
            for (int band = 0; band < 3; ++band) {
                mesh.Triangle(previous + band, first + band, first + band + 1);
            }
            for (int band = 0; band < 3; ++band) {
                mesh.Triangle(previous + band, first + band + 1, previous + band + 1);
            }
        }
        previous = first;
    }
}

namespace {
std::uint64_t HashOf(const void* bytes, std::size_t size, std::uint64_t hash) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ at[i]) * 1099511628211u;
    }
    return hash;
}

// Bit for bit, as the strip is made from the bits.
bool SameBits(const void* a, const void* b, std::size_t size) {
    return std::memcmp(a, b, size) == 0;
}
}  // namespace

void LineCache::Add(Mesh& mesh, const std::vector<Vec2>& points, const LineStyle& style) {
    static_assert(sizeof(LineStyle) == 11 * sizeof(float));
    const auto hash =
        static_cast<std::size_t>(HashOf(points.data(), points.size() * sizeof(Vec2),
                                        HashOf(&style, sizeof(style), 14695981039346656037u)));
    Entry* entry = nullptr;
    for (auto [at, end] = lines_.equal_range(hash); at != end; ++at) {
        Entry& candidate = at->second;
        if (candidate.points.size() == points.size() &&
            SameBits(&candidate.style, &style, sizeof(style)) &&
            (points.empty() ||
             SameBits(candidate.points.data(), points.data(), points.size() * sizeof(Vec2)))) {
            entry = &candidate;
            break;
        }
    }
    if (!entry) {
        entry = &lines_.emplace(hash, Entry{points, style, {}, false})->second;
        AddLineStrip(entry->shape, points, style);
    }
    entry->used = true;
    const int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), entry->shape.vertices.begin(),
                         entry->shape.vertices.end());
    mesh.indices.reserve(mesh.indices.size() + entry->shape.indices.size());
    for (const int index : entry->shape.indices) {
        mesh.indices.push_back(first + index);
    }
}

void LineCache::EndFrame() {
    for (auto at = lines_.begin(); at != lines_.end();) {
        if (at->second.used) {
            at->second.used = false;
            ++at;
        } else {
            at = lines_.erase(at);
        }
    }
}

}  // namespace platform::sdl
