/*
 * Finds, orders, names and presses controls of two kinds, UI components and ScreenButton objects,
 * so that callers need not tell them apart. InFront takes the components of the loaded scenes,
 * keeps those that TakesPresses accepts and RectOf can place, and sorts them by their rectangles.
 * Nothing is stored between calls, and the pointers handed out do not own their controls.
 */
#include "presentation/screen_controls.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "presentation/control_name.h"
#include "presentation/screen_button.h"
#include "presentation/screen_events_system.h"

namespace ScreenControls {

namespace {

using platform::Component;
using platform::ScreenRect;

// Decides which path a component takes in RectOf and TakesPresses and whether InFront considers
// it; classes derived from these four count too.
bool IsUiControl(const Component& component) {
    return dynamic_cast<const platform::Button*>(&component) ||
           dynamic_cast<const platform::Toggle*>(&component) ||
           dynamic_cast<const platform::Slider*>(&component) ||
           dynamic_cast<const platform::InputField*>(&component);
}

struct Placed {
    Component* control;
    ScreenRect rect;
};

}  // namespace

std::optional<ScreenRect> RectOf(const Component& control) {
    if (IsUiControl(control)) {
        return platform::UI::ScreenRectOf(control.Object());
    }
    const auto* collider = control.GetComponent<platform::BoxCollider2D>();
    const platform::Camera* camera = platform::Camera::Main();
    if (!collider || !camera) {
        return std::nullopt;
    }
    // The collider's low and high corners become the rectangle's min and max, so this relies on an
    // upright camera that does not swap them.
    const platform::Vec2 half = collider->WorldSize() * 0.5f;
    const platform::Vec2 low = collider->WorldCentre() - half;
    const platform::Vec2 high = collider->WorldCentre() + half;
    return ScreenRect{camera->WorldToScreenPoint({low.x, low.y, 0}),
                      camera->WorldToScreenPoint({high.x, high.y, 0})};
}

bool TakesPresses(const Component& control) {
    // Asked first, as a destroyed control has no place in the scene left to look at.
    if (control.IsDestroyed()) {
        return false;
    }
    if (IsUiControl(control)) {
        return platform::UI::Reachable(control);
    }
    const auto* tap = dynamic_cast<const ScreenButton*>(&control);
    const ScreenEventsSystem* screenEvents = ScreenEventsSystem::current();
    // Reaches also requires the button to be interactable and the cast at its middle to find this
    // very button, so a locked or covered one fails. Without a ScreenEventsSystem no scene button
    // takes presses.
    return tap && tap->Object().ActiveInHierarchy() && screenEvents && screenEvents->Reaches(*tap);
}

std::vector<Component*> InFront() {
    std::vector<Placed> placed;
    for (const platform::Scene* scene : platform::Engine::Current().LoadedScenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            for (Component* component : scene->Root(i).GetComponentsInChildren<Component>()) {
                const bool candidate =
                    IsUiControl(*component) || dynamic_cast<ScreenButton*>(component);
                // The cheap type test comes first, because asking whether a press reaches a
                // control walks the UI.
                if (!candidate || !TakesPresses(*component)) {
                    continue;
                }
                if (const std::optional<ScreenRect> rect = RectOf(*component)) {
                    placed.push_back({component, *rect});
                }
            }
        }
    }
    // Screen y grows upwards: the top of the screen first.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.max.y > b.rect.max.y; });
    std::vector<Component*> order;
    order.reserve(placed.size());
    for (auto row = placed.begin(); row != placed.end();) {
        // The highest control left sets the row. If it spans y 100 to 200, a control with its
        // middle at 150 joins it and one at 90 starts the next row. Its own middle is not below
        // its bottom, so each pass takes at least one control.
        const float bottom = row->rect.min.y;
        auto end = std::find_if(row, placed.end(), [bottom](const Placed& next) {
            return next.rect.Centre().y < bottom;
        });
        // Being stable, this keeps the higher control first when two share a left edge.
        std::stable_sort(
            row, end, [](const Placed& a, const Placed& b) { return a.rect.min.x < b.rect.min.x; });
        for (auto at = row; at != end; ++at) {
            order.push_back(at->control);
        }
        row = end;
    }
    return order;
}

std::string NameOf(const Component& control) {
    // A ControlName without a function falls back to the labels, but one whose function returns an
    // empty string leaves the name empty.
    if (const auto* name = control.GetComponent<ControlName>(); name && name->text) {
        return name->text();
    }
    std::string name;
    for (const platform::Text* label : control.Object().GetComponentsInChildren<platform::Text>()) {
        if (label->Enabled() && !label->text.empty()) {
            name += (name.empty() ? "" : " ") + label->text;
        }
    }
    return name;
}

void Press(Component& control) {
    // Does not ask TakesPresses, so that is up to the caller; a locked ScreenButton raises
    // onRefused.
    if (auto* tap = dynamic_cast<ScreenButton*>(&control)) {
        tap->Press();
    } else {
        platform::UI::Press(control);
    }
}

}  // namespace ScreenControls
