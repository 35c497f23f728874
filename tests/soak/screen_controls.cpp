#include "screen_controls.h"

#include "platform/ui.h"

namespace soak {

namespace {

void Collect(platform::SceneObject& object, std::vector<platform::SceneObject*>& controls) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (object.GetComponent<platform::Button>() || object.GetComponent<platform::Toggle>()) {
        controls.push_back(&object);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(object.Child(i), controls);
    }
}

bool Within(const platform::SceneObject* object, const platform::SceneObject& ancestor) {
    for (; object; object = object->Parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<platform::SceneObject*> ActiveControls(const platform::Engine& engine) {
    std::vector<platform::SceneObject*> controls;
    for (const platform::Scene* scene : engine.LoadedScenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            Collect(scene->Root(i), controls);
        }
    }
    return controls;
}

bool PressableNow(const platform::SceneObject& control) {
    const auto* button = control.GetComponent<platform::Button>();
    const auto* toggle = control.GetComponent<platform::Toggle>();
    if ((button && !button->interactable) || (toggle && !toggle->interactable) ||
        (!button && !toggle)) {
        return false;
    }
    for (const platform::SceneObject* object = &control; object; object = object->Parent()) {
        const auto* group = object->GetComponent<platform::CanvasGroup>();
        if (group && !group->interactable) {
            return false;
        }
    }
    const auto rect = platform::UI::ScreenRectOf(control);
    if (!rect) {
        return false;
    }
    const std::vector<platform::SceneObject*> hits = platform::UI::RaycastAll(rect->Centre());
    return !hits.empty() && Within(hits.front(), control);
}

}  // namespace soak
