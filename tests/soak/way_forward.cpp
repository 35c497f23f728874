#include "way_forward.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"
#include "puzzle/wave_button.h"
#include "puzzle/waves_game_controller.h"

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

// A button that takes a click now: its own flag and every alpha group above it allow it.
bool Interactable(platform::Engine& engine, const char* name) {
    const platform::SceneObject* object = engine.FindObject(name);
    const platform::Button* button = object ? object->GetComponent<platform::Button>() : nullptr;
    if (!button || !button->interactable) {
        return false;
    }
    for (; object; object = object->Parent()) {
        const platform::CanvasGroup* group = object->GetComponent<platform::CanvasGroup>();
        if (group && !group->interactable) {
            return false;
        }
    }
    return true;
}

bool InAnswer(const WavesLevel& level, int id) {
    return std::find(level.answerIDs.begin(), level.answerIDs.end(), id) != level.answerIDs.end();
}

}  // namespace

std::optional<std::string> WayForward::Unsolvable(platform::Engine& engine) {
    WavesGameController* controller = engine.FindFirst<WavesGameController>();
    if (!controller) {
        return std::nullopt;
    }
    for (const platform::Ref<WaveButton>& button : controller->WavesButtons()) {
        if (!button) {
            continue;
        }
        const bool wanted = InAnswer(controller->Level(), button->WaveID());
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
    // consent prompt, the privacy menu, the options panel, the level-completed panel.
    for (const char* control :
         {"AdCloseButton", "AgreeButton", "PrivacyBackButton", "CloseButton", "NextLevelButton"}) {
        if (engine.FindObject(control)) {
            return Interactable(engine, control) ? std::optional(Tap(control)) : std::nullopt;
        }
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
    for (const platform::Ref<WaveButton>& button : controller->WavesButtons()) {
        if (!button || !button->Object().ActiveInHierarchy() || button->ClueUsed()) {
            continue;
        }
        const bool wanted = InAnswer(controller->Level(), button->WaveID());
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
