/*
 * Once a frame this drops a focus that has gone stale, handles at most one key action and then
 * redraws the ring. The list of controls is asked for afresh at each move, so the focus is kept as
 * a reference to a control and not as an index. Pressing and measuring are left to ScreenControls.
 */
#include "presentation/keyboard_focus.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/engine.h"
#include "presentation/screen_controls.h"

namespace {
using platform::Key;
using platform::Vec2;
using platform::Input::GetKeyDown;
}  // namespace

platform::Component* KeyboardFocus::Focused() const {
    platform::Component* control = focused_.Get();
    return control && ScreenControls::TakesPresses(*control) ? control : nullptr;
}

bool KeyboardFocus::TakesKey(Key key) {
    const platform::Engine* engine = platform::Engine::CurrentOrNull();
    const KeyboardFocus* focus = engine ? engine->FindFirst<KeyboardFocus>() : nullptr;
    // Focused checks the control again here, so one that has stopped taking presses since the last
    // update no longer claims the keys, whichever component updates first.
    return (key == Key::Return || key == Key::Space) && focus && focus->Focused();
}

void KeyboardFocus::OnCreate() {
    if (ring) {
        ring->SetActive(false);
    }
}

void KeyboardFocus::OnUpdate() {
    focused_ = Focused();
    if (GetKeyDown(Key::Tab)) {
        Move(1);
    } else if (GetKeyDown(Key::ShiftTab)) {
        Move(-1);
    } else if (focused_ && (GetKeyDown(Key::Return) || GetKeyDown(Key::Space))) {
        // The press may close or lock the control; whether it still takes presses is asked again
        // at the next update.
        ScreenControls::Press(*focused_);
    }
    PlaceRing();
}

void KeyboardFocus::Move(int step) {
    const std::vector<platform::Component*> controls = ScreenControls::InFront();
    if (controls.empty()) {
        focused_ = nullptr;
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    const auto at = std::find(controls.begin(), controls.end(), focused_.Get());
    // Without a listed focus, Tab starts at the first control and Shift+Tab at the last. Adding
    // count keeps the remainder from going negative: stepping back from 0 of 3 gives (0 - 1 + 3) %
    // 3 = 2.
    const std::ptrdiff_t index = at == controls.end()
                                     ? (step > 0 ? 0 : count - 1)
                                     : ((at - controls.begin()) + step + count) % count;
    focused_ = controls[static_cast<std::size_t>(index)];
}

void KeyboardFocus::PlaceRing() {
    if (!ring) {
        return;
    }
    std::optional<platform::ScreenRect> target;
    if (focused_) {
        target = ScreenControls::RectOf(*focused_);
    }
    const std::optional<platform::ScreenRect> layout = platform::UI::ScreenRectOf(*ring);
    // A layout without width would make unit zero, and the positions below divide by it.
    if (!target || !layout || layout->Size().x <= 0) {
        ring->SetActive(false);
        return;
    }
    // Screen pixels to the ring canvas's units, from the middle of the layout.
    const float unit = layout->Size().x / platform::UI::LayoutSize().x;
    const Vec2 centre = (target->Centre() - layout->Centre()) * (1 / unit);
    // Reaches from the centre to the middle line of a bar: a control 100 units wide, gap 6 and
    // thickness 8 give 50 + 6 + 4 = 60.
    const Vec2 half =
        target->Size() * (0.5f / unit) + Vec2{gap, gap} + Vec2{thickness, thickness} * 0.5f;
    // The extra thickness fills the corners: with a half width of 60 the bar is 128 long, out to
    // the outer edges of the upright ones.
    const Vec2 across{2 * half.x + thickness, thickness};
    const Vec2 upright{thickness, 2 * half.y + thickness};
    const Vec2 places[] = {{centre.x, centre.y + half.y},
                           {centre.x, centre.y - half.y},
                           {centre.x - half.x, centre.y},
                           {centre.x + half.x, centre.y}};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i]) {
            bars[i]->anchoredPosition = places[i];
            bars[i]->size = i < 2 ? across : upright;
        }
    }
    ring->SetActive(true);
}
