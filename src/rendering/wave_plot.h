#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/render2d.h"
#include "platform/scene.h"

// A grid of horizontal and vertical lines over a rectangle centred on this object, anchored at
// a start position: line k lies k × scale from it, thick for even k and a quarter as wide for
// odd k. Every call adds a full new set; lines are never removed.
class WavePlot : public platform::Component {
  public:
    // One grid line: a template whose root carries a sprite drawn at a set size.
    platform::Template linePrefab;
    // Width of a thick line.
    float lineWidth = 0.01f;
    // Every line created, in creation order.
    std::vector<platform::Ref<platform::SpriteRenderer>> _plotLines;

    // Horizontal lines, then vertical ones; in each direction line 0 first, then outwards up to
    // half the rectangle (a line on the bound included), then the other way. Throws
    // ArgumentOutOfRangeError, creating nothing, when the walk would never reach a bound: a
    // scale not above 0, a start or rectangle that is not finite, or more than 2^24 lines in
    // one direction.
    void DrawPlot(platform::Vec3 localStartPosition, float scale, platform::Vec2 rectSize);

  private:
    void DrawHorizontalLines(platform::Vec3 localStartPosition, float scale,
                             platform::Vec2 rectSize);
    void DrawVerticalLines(platform::Vec3 localStartPosition, float scale, platform::Vec2 rectSize);
    void AddLine(platform::Vec2 size, platform::Vec3 position);
    static float GetLineWidth(int i, float basicWidth);
};
