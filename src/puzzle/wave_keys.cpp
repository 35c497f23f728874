/*
 * Each frame, number keys become presses on the wave buttons' own ScreenButton and arrows become a
 * new slider value, so this code changes no puzzle state itself. Without a controller or a current
 * ScreenEventsSystem the frame is skipped, arrows included.
 */
#include "puzzle/wave_keys.h"

#include <cstddef>
#include <optional>

#include "platform/engine.h"
#include "platform/input.h"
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
    const ScreenEventsSystem* screenEvents = ScreenEventsSystem::current();
    if (!controller || !screenEvents) {
        return;
    }
    const auto& buttons = controller->WavesButtons();
    // Stops at the shorter list: with four buttons, keys 5 and 6 do nothing.
    for (std::size_t i = 0; i < std::size(kWaveKeys) && i < buttons.size(); ++i) {
        if (!platform::Input::GetKeyDown(kWaveKeys[i]) || !buttons[i] ||
            !buttons[i]->Object().ActiveInHierarchy()) {
            continue;
        }
        // The key taps where a finger would, and is refused as a tap there is.
        auto* tap = buttons[i]->GetComponent<ScreenButton>();
        const std::optional<platform::Vec2> point =
            tap ? ScreenEventsSystem::ScreenPointOf(*tap) : std::nullopt;
        // The lookup must return this very button; if something else or nothing is hit at that
        // point, the key is dropped.
        if (point && screenEvents->ButtonAt(*point) == tap) {
            tap->Press();
        }
    }
    // Right is tested first, so both arrows going down in one frame give +1.
    const float step = platform::Input::GetKeyDown(platform::Key::RightArrow)  ? 1.0f
                       : platform::Input::GetKeyDown(platform::Key::LeftArrow) ? -1.0f
                                                                               : 0.0f;
    // Whether a press reaches the slider is a walk of the UI: asked only for an arrow.
    if (step != 0 && offsetSlider && platform::UI::Reachable(*offsetSlider)) {
        offsetSlider->SetValue(offsetSlider->Value() + step);
    }
}
