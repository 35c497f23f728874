/*
 * Keeps two places for each added piece and writes the one that suits the screen's current
 * orientation. Pieces may be added before or after the first arrangement, and listeners hear of a
 * turn once the pieces have moved.
 */
#include "presentation/orientation_layout.h"

void OrientationLayout::Add(platform::UiRect& rect, UiPlace landscape) {
    // The portrait place is read from the rectangle now, so it must still be standing there when
    // it is added.
    rects_.push_back({rect, {rect.anchor, rect.anchoredPosition, rect.size}, landscape});
    // A piece added after the first arrangement goes straight to its place.
    if (applied_) {
        Place(rects_.back(), *applied_);
    }
}

void OrientationLayout::Add(platform::UiRect& rect, platform::Vec2 landscapePosition) {
    Add(rect, {rect.anchor, landscapePosition, rect.size});
}

void OrientationLayout::Add(platform::SceneObject& object, platform::Vec3 landscapePosition) {
    objects_.push_back({object, object.LocalPosition(), landscapePosition});
    if (applied_) {
        Place(objects_.back(), *applied_);
    }
}

void OrientationLayout::OnCreate() {
    Arrange(platform::UI::Landscape());
}

void OrientationLayout::OnUpdate() {
    const bool landscape = platform::UI::Landscape();
    // An empty applied_ differs from both true and false, so a first arrangement would happen here
    // too.
    if (applied_ != landscape) {
        Arrange(landscape);
    }
}

void OrientationLayout::Arrange(bool landscape) {
    for (const UiEntry& entry : rects_) {
        Place(entry, landscape);
    }
    for (const ObjectEntry& entry : objects_) {
        Place(entry, landscape);
    }
    // Set before the event, so a listener that asks InLandscape or adds a piece gets the new
    // orientation.
    applied_ = landscape;
    onArranged.Raise(landscape);
}

void OrientationLayout::Place(const UiEntry& entry, bool landscape) const {
    // A piece that is gone keeps its entry, which is skipped.
    if (!entry.rect) {
        return;
    }
    const UiPlace& place = landscape ? entry.landscape : entry.portrait;
    entry.rect->anchor = place.anchor;
    entry.rect->anchoredPosition = place.position;
    entry.rect->size = place.size;
}

void OrientationLayout::Place(const ObjectEntry& entry, bool landscape) const {
    if (entry.object) {
        entry.object->SetLocalPosition(landscape ? entry.landscape : entry.portrait);
    }
}
