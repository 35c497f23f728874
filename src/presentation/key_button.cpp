#include "presentation/key_button.h"

#include <algorithm>

#include "presentation/keyboard_focus.h"

void KeyButton::OnCreate() {
    button = GetComponent<platform::Button>();
}

void KeyButton::OnUpdate() {
    if (!button || !platform::UI::Reachable(*button)) {
        return;
    }
    // Return and Space belong to the control with the keyboard focus, when there is one.
    if (std::any_of(keys.begin(), keys.end(), [](platform::Key key) {
            return platform::Input::GetKeyDown(key) && !KeyboardFocus::TakesKey(key);
        })) {
        button->onClick.Raise();
    }
}
