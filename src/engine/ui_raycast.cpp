#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/ui_layout.h"
#include "platform/engine.h"
#include "platform/render2d.h"
#include "platform/ui.h"

namespace platform::UI {

namespace {
struct Hit {
    SceneObject* object;
    int sortingOrder;
    std::size_t treeIndex;
};

// What the walk knows about the path from the root to an object.
using PathState = detail::UiPlacement;

template <class T, class Test>
bool AnyEnabled(const SceneObject& object, Test test) {
    return object.FindComponent<T>([&](const T& component) {
        return component.Enabled() && test(component);
    }) != nullptr;
}

// Images and texts need their raycastTarget flag, but an enabled control takes hits over its
// rectangle even without a graphic.
bool TakesHits(const SceneObject& object) {
    const auto always = [](const auto&) { return true; };
    const auto targeted = [](const auto& graphic) { return graphic.raycastTarget; };
    return AnyEnabled<Image>(object, targeted) || AnyEnabled<Text>(object, targeted) ||
           AnyEnabled<Button>(object, always) || AnyEnabled<Toggle>(object, always) ||
           AnyEnabled<Slider>(object, always) || AnyEnabled<InputField>(object, always);
}

// Where the object takes presses. A control takes them over its resting size, its own scale left
// out, so a button growing in takes the tap that lands where it is going to be. A slider's knob,
// drawn centred on the value's point, reaches past both ends by half its width.
ScreenRect HitRect(const SceneObject& object, const PathState& parent, const PathState& placed) {
    const auto always = [](const auto&) { return true; };
    const bool control = AnyEnabled<Button>(object, always) || AnyEnabled<Toggle>(object, always) ||
                         AnyEnabled<Slider>(object, always) ||
                         AnyEnabled<InputField>(object, always);
    if (!control || !parent.underCanvas || object.GetComponent<Canvas>()) {
        return placed.frame.rect;
    }
    ScreenRect rect = detail::PlaceInParent(object, parent.frame, false).rect;
    if (AnyEnabled<Slider>(object, always)) {
        const float reach = placed.frame.rect.Size().y * UI::kSliderKnobShare * 0.5f;
        rect.min.x -= reach;
        rect.max.x += reach;
    }
    return rect;
}

void Visit(SceneObject& object, PathState path, Vec2 point, std::vector<Hit>& hits,
           std::size_t& treeIndex) {
    const PathState parent = path;
    // Nothing inactive or below a disabled canvas takes hits.
    if (!detail::EnterUiObject(object, path)) {
        return;
    }
    if (AnyEnabled<CanvasGroup>(object,
                                [](const CanvasGroup& group) { return !group.blocksRaycasts; })) {
        return;
    }
    const std::size_t index = treeIndex++;
    if (path.underCanvas && TakesHits(object) && HitRect(object, parent, path).Contains(point)) {
        hits.push_back({&object, path.sortingOrder, index});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), path, point, hits, treeIndex);
    }
}
}  // namespace

std::vector<SceneObject*> RaycastAll(Vec2 screenPoint) {
    std::vector<Hit> hits;
    std::size_t treeIndex = 0;
    for (const Scene* scene : Engine::Current().LoadedScenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            Visit(scene->Root(i), {}, screenPoint, hits, treeIndex);
        }
    }
    // Drawn later is drawn on top.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // With equal orders, a child with index 4 comes before its parent with index 3. An object
        // of a higher order precedes both, whatever its index.
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder
                                                : a.treeIndex > b.treeIndex;
    });
    std::vector<SceneObject*> objects;
    objects.reserve(hits.size());
    for (const Hit& hit : hits) {
        objects.push_back(hit.object);
    }
    return objects;
}

namespace {
template <class Object>
Object* RootOf(Object* object) {
    while (object->Parent()) {
        object = object->Parent();
    }
    return object;
}
}  // namespace

SceneObject* ScreenInFront() {
    // A cover lies under every point, so the middle of the screen finds the topmost one.
    const Vec2 middle{static_cast<float>(Screen::Width()) * 0.5f,
                      static_cast<float>(Screen::Height()) * 0.5f};
    for (SceneObject* hit : RaycastAll(middle)) {
        const UiRect* rect = hit->GetComponent<UiRect>();
        if (rect && rect->fillScreen) {
            return RootOf(hit);
        }
    }
    return nullptr;
}

bool InFront(const SceneObject& object) {
    const SceneObject* screen = ScreenInFront();
    return !screen || RootOf(&object) == screen;
}

}  // namespace platform::UI
