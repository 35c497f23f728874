/*
 * Works out where UI objects lie on the screen, in pixels. A root canvas gets a frame fitted to
 * the screen, and an object below it is placed from its parent's frame, so frames have to be
 * computed from the root down. EnterUiObject takes one such step for a tree walk; ScreenRectOf
 * climbs to the root first and then repeats the step for a single object. The slider functions
 * convert between a point on that rectangle and a value.
 */
#include "engine/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/errors.h"
#include "platform/render2d.h"

namespace platform {

namespace detail {

UiFrame RootCanvasFrame() {
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Vec2 layout = UI::LayoutSizeFor(screen);
    // The smaller ratio lets the whole layout fit, centred with bars on the other axis. A 100 x
    // 200 layout on a 300 x 400 screen gets scale 2, size 200 x 400 and starts at (50, 0).
    const float scale = std::min(screen.x / layout.x, screen.y / layout.y);
    const Vec2 size = layout * scale;
    const Vec2 min = (screen - size) * 0.5f;
    return {{min, min + size}, {scale, scale}};
}

UiFrame PlaceInParent(const SceneObject& object, const UiFrame& parent, bool ownScale) {
    return PlaceInParent(object, object.GetComponent<UiRect>(), parent, ownScale);
}

UiFrame PlaceInParent(const SceneObject& object, const UiRect* rect, const UiFrame& parent,
                      bool ownScale) {
    if (!rect) {
        return parent;
    }
    // Anchor, size and own scale are ignored here, but children still inherit the parent's unit.
    if (rect->fillScreen) {
        const Vec2 screen{static_cast<float>(Screen::Width()),
                          static_cast<float>(Screen::Height())};
        return {{{0, 0}, screen}, parent.unit};
    }
    const Vec2 parentSize = parent.rect.Size();
    // The offset uses the parent's unit, so an object's own scale never moves its centre. With a
    // parent 200 wide from x = 100, anchor 0.5, offset 10 and unit 2, the centre is 100 + 100 + 20
    // = 220.
    const Vec2 centre{parent.rect.min.x + rect->anchor.x * parentSize.x +
                          rect->anchoredPosition.x * parent.unit.x,
                      parent.rect.min.y + rect->anchor.y * parentSize.y +
                          rect->anchoredPosition.y * parent.unit.y};
    const Vec3 scale = ownScale ? object.LocalScale() : Vec3{1, 1, 1};
    const Vec2 unit{parent.unit.x * scale.x, parent.unit.y * scale.y};
    // A negative scale would swap min and max without abs; the unit keeps its sign, which mirrors
    // the children's offsets.
    const Vec2 half{std::abs(rect->size.x * unit.x) * 0.5f, std::abs(rect->size.y * unit.y) * 0.5f};
    return {{centre - half, centre + half}, unit};
}

// On entry the placement must hold the parent's values, and it is overwritten, so siblings each
// need their own copy of it. A nested canvas is placed like any other object but replaces the
// sorting order. After false the placement may be half updated.
bool EnterUiObject(const SceneObject& object, UiPlacement& placement) {
    if (!object.ActiveSelf()) {
        return false;
    }
    placement.canvas = object.GetComponent<Canvas>();
    placement.rect = nullptr;
    if (placement.canvas) {
        if (!placement.canvas->Enabled()) {
            return false;
        }
        if (placement.underCanvas) {
            placement.rect = object.GetComponent<UiRect>();
            placement.frame = PlaceInParent(object, placement.rect, placement.frame);
        } else {
            placement.frame = RootCanvasFrame();
        }
        placement.underCanvas = true;
        placement.sortingOrder = placement.canvas->sortingOrder;
    } else if (placement.underCanvas) {
        placement.rect = object.GetComponent<UiRect>();
        placement.frame = PlaceInParent(object, placement.rect, placement.frame);
    }
    return true;
}

}  // namespace detail

namespace UI {

bool IsLandscape(Vec2 screen) {
    return screen.x >= kLandscapeShare * screen.y;
}

Vec2 LayoutSizeFor(Vec2 screen) {
    return IsLandscape(screen) ? kLandscapeLayoutSize : kLayoutSize;
}

bool Landscape() {
    return IsLandscape({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

Vec2 LayoutSize() {
    return Landscape() ? kLandscapeLayoutSize : kLayoutSize;
}

std::optional<ScreenRect> ScreenRectOf(const SceneObject& object) {
    // The path from the root down; the root-most canvas on it starts the layout.
    std::vector<const SceneObject*> path;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        path.push_back(at);
    }
    // The path begins at the object, so searching it backwards meets the topmost canvas first. If
    // that is the object itself, the loop below does nothing and the root frame is the answer.
    auto root = std::find_if(path.rbegin(), path.rend(), [](const SceneObject* at) {
        return at->GetComponent<Canvas>() != nullptr;
    });
    if (root == path.rend()) {
        return std::nullopt;
    }
    detail::UiFrame frame = detail::RootCanvasFrame();
    for (auto below = root + 1; below != path.rend(); ++below) {
        frame = detail::PlaceInParent(**below, frame);
    }
    return frame.rect;
}

namespace {
ScreenRect SliderRect(const Slider& slider) {
    const std::optional<ScreenRect> rect = ScreenRectOf(slider.Object());
    if (!rect) {
        throw InvalidOperationError("The slider on \"" + slider.Object().Name() +
                                    "\" lies under no canvas");
    }
    return *rect;
}
}  // namespace

float SliderValueAt(const Slider& slider, Vec2 screenPoint) {
    const ScreenRect rect = SliderRect(slider);
    const float width = rect.Size().x;
    // A rectangle from x = 100 to 300 and a point at 150 give 0.25, which on a 0 to 8 slider is 2
    // before ClampValue. Points outside stick to the ends, and zero width gives minValue.
    const float along =
        width > 0 ? std::clamp((screenPoint.x - rect.min.x) / width, 0.0f, 1.0f) : 0;
    return slider.ClampValue(slider.minValue + along * (slider.maxValue - slider.minValue));
}

Vec2 SliderScreenPoint(const Slider& slider, float value) {
    const ScreenRect rect = SliderRect(slider);
    const float range = slider.maxValue - slider.minValue;
    // The inverse of SliderValueAt; an empty range maps to the left edge instead of dividing by
    // zero.
    const float along = range != 0 ? std::clamp((value - slider.minValue) / range, 0.0f, 1.0f) : 0;
    return {rect.min.x + along * rect.Size().x, rect.Centre().y};
}

}  // namespace UI

}  // namespace platform
