#include "presentation/screen_events_system.h"

#include <limits>

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "presentation/pointer_over_ui.h"
#include "presentation/screen_button.h"

ScreenEventsSystem* ScreenEventsSystem::current() {
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    return engine ? engine->FindFirst<ScreenEventsSystem>() : nullptr;
}

void ScreenEventsSystem::OnUpdate() {
    if (!isActive) {
        return;
    }
    // A press on the UI never reaches the scene.
    if (Extensions::IsPointerOverUIObject()) {
        return;
    }
    if (!platform::Input::GetPointerDown()) {
        return;
    }
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) {
        throw platform::NullReferenceError("ScreenEventsSystem needs a main camera");
    }
    const platform::Vec2 pointer = platform::Input::PointerPosition();
    const platform::Ray ray = camera->ScreenPointToRay(pointer);
    // The orthographic camera looks along z, so the flattened direction is zero and the cast
    // reports the collider under the pointer's world point.
    platform::BoxCollider2D* hit = platform::Physics2D::Raycast(
        {ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y},
        std::numeric_limits<float>::infinity());
    if (!hit) {
        return;
    }
    ScreenButton* button = hit->GetComponent<ScreenButton>();
    if (!button) {
        return;
    }
    if (button->Interactable()) {
        button->onClick.Raise();
    } else {
        button->onRefused.Raise();
    }
}
