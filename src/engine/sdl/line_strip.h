#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/sdl/mesh.h"
#include "platform/color.h"
#include "platform/math.h"

namespace platform::sdl {

// A line as the backend draws it: points in output pixels, with the width (pixels) and colour at
// each end; both blend along the line's length.
struct LineStyle {
    float startWidth;
    float endWidth;
    Rgba startColor;
    Rgba endColor;
    // A fading group's alpha on top of the colours'.
    float alpha = 1;
};

// Adds a thick strip through the points with mitred joins and a soft edge about one pixel wide,
// so that the line looks smooth without multisampling. Lines thinner than the soft edge keep
// their weight by fading instead of shrinking. Repeated points are skipped, and so is a line
// fully transparent at both ends.
void AddLineStrip(Mesh& mesh, const std::vector<Vec2>& points, const LineStyle& style);

// The lines of the frames before, kept while they are drawn: a line asked for again through the
// same points in the same style is copied, not made again. Adds exactly what AddLineStrip adds.
class LineCache {
  public:
    void Add(Mesh& mesh, const std::vector<Vec2>& points, const LineStyle& style);
    // Forgets the lines not asked for since the previous call.
    void EndFrame();

  private:
    struct Entry {
        std::vector<Vec2> points;
        LineStyle style;
        // Indices from the line's first vertex.
        Mesh shape;
        bool used;
    };
    // By a hash of the points and the style; lines of one hash are told apart by their points.
    std::unordered_multimap<std::size_t, Entry> lines_;
};

}  // namespace platform::sdl
