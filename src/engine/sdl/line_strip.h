#pragma once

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

}  // namespace platform::sdl
