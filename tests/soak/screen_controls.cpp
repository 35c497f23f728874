/*
 * Gathers the active buttons and toggles by walking the loaded scenes depth first, parents before
 * children, and tells whether a touch at a control's middle would land on that control.
 */
#include "screen_controls.h"

#include "platform/ui.h"

namespace soak {

namespace {

void Collect(platform::SceneObject& object, std::vector<platform::SceneObject*>& controls) {
    // An inactive object makes its whole subtree inactive, so the walk can stop here.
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
    const auto rect = platform::UI::ScreenRectOf(control);
    if (!rect) {
        return false;
    }
    const platform::Component* pressed = platform::UI::ControlAt(rect->Centre());
    // Compares the object's address, since controls on two panels can share a name.
    return pressed && &pressed->Object() == &control && platform::UI::Interactable(*pressed);
}

}  // namespace soak
