#include "presentation/screen_events_system.h"

#include <limits>

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "presentation/pointer_over_ui.h"
#include "presentation/screen_button.h"

ScreenEventsSystem* ScreenEventsSystem::current() {
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    return engine ? engine->FindFirst<ScreenEventsSystem>() : nullptr;
}

namespace {
ScreenButton* ButtonUnder(platform::Vec2 screenPoint) {
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) {
        throw platform::NullReferenceError("ScreenEventsSystem needs a main camera");
    }
    const platform::Ray ray = camera->ScreenPointToRay(screenPoint);
    // The orthographic camera looks along z, so the flattened direction is zero and the cast
    // reports the collider under the pointer's world point.
    platform::BoxCollider2D* hit = platform::Physics2D::Raycast(
        {ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y},
        std::numeric_limits<float>::infinity());
    return hit ? hit->GetComponent<ScreenButton>() : nullptr;
}
}  // namespace

ScreenButton* ScreenEventsSystem::ButtonAt(platform::Vec2 screenPoint) const {
    if (!isActive || !IsActiveAndEnabled() || !platform::UI::RaycastAll(screenPoint).empty()) {
        return nullptr;
    }
    return ButtonUnder(screenPoint);
}

std::optional<platform::Vec2> ScreenEventsSystem::ScreenPointOf(const ScreenButton& button) {
    const auto* collider = button.GetComponent<platform::BoxCollider2D>();
    const platform::Camera* camera = platform::Camera::Main();
    if (!collider || !camera) {
        return std::nullopt;
    }
    const platform::Vec2 centre = collider->WorldCentre();
    return camera->WorldToScreenPoint({centre.x, centre.y, 0});
}

bool ScreenEventsSystem::Reaches(const ScreenButton& button) const {
    const std::optional<platform::Vec2> point = ScreenPointOf(button);
    return point && button.Interactable() && ButtonAt(*point) == &button;
}

void ScreenEventsSystem::OnUpdate() {
    if (!isActive) {
        return;
    }
    // A press on the UI never reaches the scene (asked only of a press: it walks the UI), nor
    // one on a panel that its own tap has just closed.
    if (!platform::Input::GetPointerDown() || platform::UI::PressLandedOnUi() ||
        Extensions::IsPointerOverUIObject()) {
        return;
    }
    if (ScreenButton* button = ButtonUnder(platform::Input::PointerPosition())) {
        button->Press();
    }
}
