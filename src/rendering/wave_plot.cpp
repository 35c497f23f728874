#include "rendering/wave_plot.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/float_text.h"

namespace {

// Beyond 2^24 a float no longer tells neighbouring line numbers apart, so a walk that long
// could stall; no screen shows that many lines anyway.
constexpr float kMaxLinesPerDirection = 16777216.0f;

// Lines the walk along one axis may pass before it is beyond the bound on either side; not a
// number when the start or the rectangle is not finite.
float LinesToCover(float start, float half, float scale) {
    return (std::fabs(start) + std::fabs(half)) / scale;
}

// Visits line 0, then k = 1, 2, … while start + k × scale ≤ half, then k = −1, −2, … while it is
// ≥ −half, with each line's number and coordinate.
template <class Visit>
void WalkLines(float start, float scale, float half, Visit visit) {
    visit(0, start);
    for (int k = 1; start + static_cast<float>(k) * scale <= half; ++k) {
        visit(k, start + static_cast<float>(k) * scale);
    }
    for (int k = -1; start + static_cast<float>(k) * scale >= -half; --k) {
        visit(k, start + static_cast<float>(k) * scale);
    }
}

}  // namespace

void WavePlot::DrawPlot(platform::Vec3 localStartPosition, float scale, platform::Vec2 rectSize) {
    if (!(scale > 0)) {
        throw platform::ArgumentOutOfRangeError("A plot needs a scale above 0, not " +
                                                platform::FloatToText(scale));
    }
    if (!(LinesToCover(localStartPosition.x, rectSize.x / 2, scale) <= kMaxLinesPerDirection &&
          LinesToCover(localStartPosition.y, rectSize.y / 2, scale) <= kMaxLinesPerDirection)) {
        throw platform::ArgumentOutOfRangeError("A plot of scale " + platform::FloatToText(scale) +
                                                " over this rectangle would never end");
    }
    DrawHorizontalLines(localStartPosition, scale, rectSize);
    DrawVerticalLines(localStartPosition, scale, rectSize);
}

void WavePlot::DrawHorizontalLines(platform::Vec3 localStartPosition, float scale,
                                   platform::Vec2 rectSize) {
    WalkLines(localStartPosition.y, scale, rectSize.y / 2, [&](int k, float y) {
        AddLine({rectSize.x, GetLineWidth(k, lineWidth)}, {0, y, localStartPosition.z});
    });
}

void WavePlot::DrawVerticalLines(platform::Vec3 localStartPosition, float scale,
                                 platform::Vec2 rectSize) {
    WalkLines(localStartPosition.x, scale, rectSize.x / 2, [&](int k, float x) {
        AddLine({GetLineWidth(k, lineWidth), rectSize.y}, {x, 0, localStartPosition.z});
    });
}

void WavePlot::AddLine(platform::Vec2 size, platform::Vec3 position) {
    platform::SceneObject& line = GetEngine().Instantiate(linePrefab, &Object());
    auto* sprite = line.GetComponent<platform::SpriteRenderer>();
    if (!sprite) {
        throw platform::NullReferenceError("The plot line template \"" + linePrefab.Name() +
                                           "\" carries no sprite");
    }
    sprite->size = size;
    line.SetLocalPosition(position);
    _plotLines.emplace_back(sprite);
}

float WavePlot::GetLineWidth(int i, float basicWidth) {
    return i % 2 == 0 ? basicWidth : basicWidth * 0.25f;
}
