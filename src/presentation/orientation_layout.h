#pragma once

#include <optional>
#include <vector>

#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

// Moves a screen's pieces between their portrait and landscape places: before the first frame
// and again whenever the screen turns (UI::Landscape changes: a phone turned, a window
// resized). Only places change, so a level in play or an open panel keeps its state. Scales are
// left alone, as entrance animations drive them.
class OrientationLayout : public platform::Component {
  public:
    // A UI rectangle's place: its anchor, its offset from it and its size.
    struct UiPlace {
        platform::Vec2 anchor;
        platform::Vec2 position;
        platform::Vec2 size;
    };

    // Takes the rectangle's place now as its portrait one; `landscape` is its other place.
    void Add(platform::UiRect& rect, UiPlace landscape);
    // The same, keeping the rectangle's anchor and size.
    void Add(platform::UiRect& rect, platform::Vec2 landscapePosition);
    // A scene object's local position now as its portrait one.
    void Add(platform::SceneObject& object, platform::Vec3 landscapePosition);

    // Whether the landscape places are the ones in use; false before the first arrangement.
    bool InLandscape() const { return applied_.value_or(false); }

    // After the pieces moved, with whether they are in their landscape places now; for what
    // places itself from them.
    platform::Event<bool> onArranged;

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    struct UiEntry {
        platform::Ref<platform::UiRect> rect;
        UiPlace portrait;
        UiPlace landscape;
    };
    struct ObjectEntry {
        platform::Ref<platform::SceneObject> object;
        platform::Vec3 portrait;
        platform::Vec3 landscape;
    };

    void Arrange(bool landscape);
    void Place(const UiEntry& entry, bool landscape) const;
    void Place(const ObjectEntry& entry, bool landscape) const;

    std::vector<UiEntry> rects_;
    std::vector<ObjectEntry> objects_;
    std::optional<bool> applied_;
};
