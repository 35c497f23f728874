/*
 * Lets the keyboard play the puzzle: digit keys press the wave buttons and the arrow keys move the
 * offset slider. Each frame it first checks that the puzzle is in front, then goes through the
 * digits, then the arrows. Keys act through the button's onClick and the slider's SetValue.
 */
#include "puzzle/wave_keys.h"

#include <cstddef>

#include "platform/engine.h"
#include "platform/input.h"
#include "presentation/options_panel.h"
#include "presentation/screen_button.h"
#include "presentation/screen_events_system.h"
#include "puzzle/wave_button.h"
#include "puzzle/waves_game_controller.h"

namespace {
constexpr platform::Key kWaveKeys[] = {platform::Key::Digit1, platform::Key::Digit2,
                                       platform::Key::Digit3, platform::Key::Digit4,
                                       platform::Key::Digit5, platform::Key::Digit6};
}  // namespace

void WaveKeys::OnUpdate() {
    if (!controller || !PuzzleInFront()) {
        return;
    }
    const auto& buttons = controller->WavesButtons();
    // Stops at the shorter of the two lists: with four buttons, the keys 5 and 6 do nothing.
    for (std::size_t i = 0; i < std::size(kWaveKeys) && i < buttons.size(); ++i) {
        if (!platform::Input::GetKeyDown(kWaveKeys[i]) || !buttons[i] ||
            !buttons[i]->Object().ActiveInHierarchy()) {
            continue;
        }
        auto* tap = buttons[i]->GetComponent<ScreenButton>();
        // A button locked by a hint is not interactable, so its key is ignored.
        if (tap && tap->Interactable()) {
            tap->onClick.Raise();
        }
    }
    if (offsetSlider && offsetSlider->interactable) {
        // If both arrows go down in the same frame, right wins.
        const float step = platform::Input::GetKeyDown(platform::Key::RightArrow)  ? 1.0f
                           : platform::Input::GetKeyDown(platform::Key::LeftArrow) ? -1.0f
                                                                                   : 0.0f;
        if (step != 0) {
            offsetSlider->SetValue(offsetSlider->Value() + step);
        }
    }
}

bool WaveKeys::PuzzleInFront() const {
    const ScreenEventsSystem* screenEvents = ScreenEventsSystem::current();
    // An existing options panel blocks the keys even while screen events are active.
    return screenEvents && screenEvents->isActive && !GetEngine().FindFirst<UI::OptionsPanel>();
}
