#include "way_forward.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"
#include "puzzle/wave_button.h"
#include "puzzle/waves_game_controller.h"
#include "screen_controls.h"

namespace soak {

namespace {

app::ScriptEvent Tap(const std::string& name) {
    app::ScriptEvent event;
    event.action = app::ScriptEvent::Action::TapObject;
    event.target = name;
    return event;
}

app::ScriptEvent Drag(float value) {
    app::ScriptEvent event;
    event.action = app::ScriptEvent::Action::Drag;
    event.target = "OffsetSlider";
    event.value = value;
    return event;
}

app::ScriptEvent TapAt(const platform::SceneObject& control) {
    app::ScriptEvent event;
    event.action = app::ScriptEvent::Action::TapPixel;
    event.pixel = platform::UI::ScreenRectOf(control)->Centre();
    return event;
}

// The first control of the name that a finger presses now, or null.
const platform::SceneObject* Pressable(const std::vector<platform::SceneObject*>& controls,
                                       const char* name) {
    for (const platform::SceneObject* control : controls) {
        if (control->Name() == name && PressableNow(*control)) {
            return control;
        }
    }
    return nullptr;
}

bool Present(const std::vector<platform::SceneObject*>& controls, const char* name) {
    return std::any_of(
        controls.begin(), controls.end(),
        [name](const platform::SceneObject* control) { return control->Name() == name; });
}

}  // namespace

std::optional<std::string> WayForward::Unsolvable(platform::Engine& engine) {
    WavesGameController* controller = engine.FindFirst<WavesGameController>();
    if (!controller) {
        return std::nullopt;
    }
    const std::vector<bool> correct = controller->Board().CorrectSeats();
    const std::vector<platform::Ref<WaveButton>>& buttons = controller->WavesButtons();
    for (std::size_t i = 0; i < buttons.size() && i < correct.size(); ++i) {
        const platform::Ref<WaveButton>& button = buttons[i];
        if (!button) {
            continue;
        }
        const bool wanted = correct[i];
        if (wanted && button->ClueUsed() && !button->IsOn()) {
            return "answer wave " + std::to_string(button->WaveID()) + " was removed by a hint";
        }
        if (!wanted && button->ClueUsed() && button->IsOn()) {
            return "wave " + std::to_string(button->WaveID()) +
                   ", no part of the answer, was locked on by a hint";
        }
    }
    return std::nullopt;
}

std::optional<app::ScriptEvent> WayForward::NextMove(platform::Engine& engine) {
    // Panels over the puzzle, each with the control that leads on from it: a full-screen ad, the
    // consent prompt, the privacy menu, the level list, the options panel, the level-completed
    // panel, the end of the shipped levels (on into the endless ones). Panels stack, so the control
    // pressed is the one on top; while a panel is open but none of them can be pressed yet (one
    // coming in), the way on waits.
    const std::vector<platform::SceneObject*> controls = ActiveControls(engine);
    bool panelOpen = false;
    for (const char* name : {"AdCloseButton", "AgreeButton", "PrivacyBackButton", "CloseButton",
                             "NextLevelButton", "EndlessLevelsButton"}) {
        if (const platform::SceneObject* control = Pressable(controls, name)) {
            return TapAt(*control);
        }
        panelOpen = panelOpen || Present(controls, name);
    }
    if (panelOpen) {
        return std::nullopt;
    }
    WavesGameController* controller = engine.FindFirst<WavesGameController>();
    if (!controller || !controller->IsActiveAndEnabled() || !engine.FindObject("OffsetSlider")) {
        return std::nullopt;
    }
    // First the wave the slider shifts now, whichever it is, back to no shift.
    if (!sliderReset_) {
        sliderReset_ = true;
        return Drag(0);
    }
    const std::string just = std::exchange(switchedOn_, "");
    for (const platform::Ref<WaveButton>& button : controller->WavesButtons()) {
        if (button && button->Object().Name() == just && button->IsOn() && button->Offset() != 0) {
            return Drag(0);
        }
    }
    const std::vector<bool> correct = controller->Board().CorrectSeats();
    const std::vector<platform::Ref<WaveButton>>& buttons = controller->WavesButtons();
    for (std::size_t i = 0; i < buttons.size() && i < correct.size(); ++i) {
        const platform::Ref<WaveButton>& button = buttons[i];
        if (!button || !button->Object().ActiveInHierarchy() || button->ClueUsed()) {
            continue;
        }
        const bool wanted = correct[i];
        // A shifted wave goes off, so that switching it on again puts it under the slider.
        if (button->IsOn() && (!wanted || button->Offset() != 0)) {
            return Tap(button->Object().Name());
        }
        if (!button->IsOn() && wanted) {
            switchedOn_ = button->Object().Name();
            return Tap(switchedOn_);
        }
    }
    return std::nullopt;
}

}  // namespace soak
