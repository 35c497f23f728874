// The UI's share of the input phase: presses, releases and drags of the primary pointer on
// buttons, toggles and sliders.
#include "engine/ui_pointer_dispatch.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace platform::detail {

namespace {
struct UiPointerState {
    bool installed = false;
    // The control that took the press, for the click on the release.
    Ref<Component> pressed;
    // Set only if the slider was interactable at the press, while `pressed` takes any control.
    Ref<Slider> dragged;
    // The frame whose press landed on the UI, before any control answered it.
    std::optional<std::uint64_t> pressOnUiFrame;
};

// One enabled blocking group on the object or any ancestor is enough; an interactable group
// further in does not lift it.
bool GroupsAllowInteraction(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (at->FindComponent<CanvasGroup>(
                [](const CanvasGroup& group) { return group.Enabled() && !group.interactable; })) {
            return false;
        }
    }
    return true;
}

// A slider that becomes unusable ends the drag for good: enabling it again needs a new press. The
// pointer may leave the slider, since SliderValueAt clamps the position.
void FollowDrag(UiPointerState& state, Vec2 position) {
    Slider* slider = state.dragged.Get();
    if (!slider || !slider->IsActiveAndEnabled() || !UI::Interactable(*slider)) {
        state.dragged = nullptr;
        return;
    }
    slider->SetValue(UI::SliderValueAt(*slider, position));
}

// A press on a field focuses it; a press anywhere else ends the editing.
void MoveFocus(Component* pressed) {
    // The cast gives null for a null control too. A press on a field that is not interactable also
    // ends the editing elsewhere.
    auto* field = dynamic_cast<InputField*>(pressed);
    if (field && UI::Interactable(*field)) {
        field->ActivateInputField();
    } else if (InputField* focused = UI::FocusedInputField()) {
        focused->DeactivateInputField();
    }
}

void DispatchTyping() {
    InputField* field = UI::FocusedInputField();
    if (!field) {
        return;
    }
    // Focus is dropped here without raising onEndEdit, unlike DeactivateInputField.
    if (!field->IsActiveAndEnabled() || !UI::Interactable(*field)) {
        detail::DropInputFocus();
        return;
    }
    Input::ClaimKeyboard();
    for (const TypedInput& input : Input::TypedThisFrame()) {
        // Return or Escape ends the editing midway through the list, and the inputs after it are
        // discarded.
        if (!field->IsFocused()) {
            return;
        }
        field->Type(input);
    }
}

// The order matters: a press starts a drag that already moves the slider in the same frame, a
// release comes after the last drag position is applied, and typing comes last so that this
// frame's keys go to the field just focused.
void Dispatch(UiPointerState& state) {
    const Vec2 position = Input::PointerPosition();
    if (Input::GetPointerDown()) {
        if (!UI::RaycastAll(position).empty()) {
            state.pressOnUiFrame = Engine::Current().FrameCount();
        }
        Component* control = UI::ControlAt(position);
        MoveFocus(control);
        state.pressed = control;
        auto* slider = dynamic_cast<Slider*>(control);
        state.dragged = slider && UI::Interactable(*slider) ? slider : nullptr;
    }
    if (state.dragged) {
        FollowDrag(state, position);
    }
    if (Input::GetPointerUp()) {
        // Both refs are cleared before Press, so the click's listeners run with the press already
        // over.
        Component* pressed = state.pressed.Get();
        state.pressed = nullptr;
        state.dragged = nullptr;
        // Releasing over another control, or over none, cancels the click.
        if (pressed && UI::ControlAt(position) == pressed && UI::Interactable(*pressed)) {
            UI::Press(*pressed);
        }
    }
    DispatchTyping();
}
}  // namespace

// Repeated calls are expected, since activating an input field makes one each time. The handler
// keeps a reference to the engine's local state, which must therefore stay in place as long as the
// handler can run.
void InstallUiPointerDispatch(Engine& engine) {
    UiPointerState& state = engine.Local<UiPointerState>();
    if (state.installed) {
        return;
    }
    state.installed = true;
    engine.beforeFrame.Add([&state] { Dispatch(state); });
}

}  // namespace platform::detail

namespace platform::UI {

// Only the first hit is considered, so whatever it belongs to hides controls behind it. Climbing
// the parents lets a hit on a button's label find the button. Disabled controls are passed over,
// but ones that are not interactable are still returned and so absorb the press.
Component* ControlAt(Vec2 screenPoint) {
    const std::vector<SceneObject*> hits = RaycastAll(screenPoint);
    if (hits.empty()) {
        return nullptr;
    }
    for (const SceneObject* at = hits.front(); at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            const bool isControl = dynamic_cast<Button*>(component.get()) ||
                                   dynamic_cast<Toggle*>(component.get()) ||
                                   dynamic_cast<Slider*>(component.get()) ||
                                   dynamic_cast<InputField*>(component.get());
            if (isControl && !component->IsDestroyed() && component->Enabled()) {
                return component.get();
            }
        }
    }
    return nullptr;
}

// A component that is none of these four kinds is never interactable.
bool Interactable(const Component& control) {
    bool own = false;
    if (const auto* button = dynamic_cast<const Button*>(&control)) {
        own = button->interactable;
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(&control)) {
        own = toggle->interactable;
    } else if (const auto* slider = dynamic_cast<const Slider*>(&control)) {
        own = slider->interactable;
    } else if (const auto* field = dynamic_cast<const InputField*>(&control)) {
        own = field->interactable;
    }
    return own && detail::GroupsAllowInteraction(control.Object());
}

// Does not test Interactable; Dispatch does so before calling. Sliders do nothing here because
// dragging sets their value.
void Press(Component& control) {
    if (auto* button = dynamic_cast<Button*>(&control)) {
        button->onClick.Raise();
    } else if (auto* toggle = dynamic_cast<Toggle*>(&control)) {
        toggle->SetIsOn(!toggle->IsOn());
    } else if (auto* field = dynamic_cast<InputField*>(&control)) {
        field->ActivateInputField();
    }
}

// Only the centre is tested: a control whose centre is covered by something else counts as
// unreachable even if its edges show.
bool Reachable(const Component& control) {
    if (control.IsDestroyed() || !control.IsActiveAndEnabled()) {
        return false;
    }
    const std::optional<ScreenRect> rect = ScreenRectOf(control.Object());
    return rect && ControlAt(rect->Centre()) == &control && Interactable(control);
}

// The answer is meaningful once Dispatch has run in this frame. An unset pressOnUiFrame equals no
// frame number, so it yields false.
bool PressLandedOnUi() {
    Engine* engine = Engine::CurrentOrNull();
    return engine && Input::GetPointerDown() &&
           engine->Local<detail::UiPointerState>().pressOnUiFrame == engine->FrameCount();
}

const Component* HeldControl() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !Input::GetPointer()) {
        return nullptr;
    }
    const Component* pressed = engine->Local<detail::UiPointerState>().pressed.Get();
    // Moving off the control gives null, but `pressed` lasts until the release, so moving back
    // reports it as held again.
    if (!pressed || dynamic_cast<const Slider*>(pressed) ||
        ControlAt(Input::PointerPosition()) != pressed) {
        return nullptr;
    }
    return pressed;
}

}  // namespace platform::UI
