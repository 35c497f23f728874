#include "presentation/key_button.h"

#include <algorithm>

#include "presentation/keyboard_focus.h"

void KeyButton::OnCreate() {
    button = GetComponent<platform::Button>();
}

void KeyButton::OnUpdate() {
    // Return and Space belong to the control with the keyboard focus, when there is one. The
    // keys come first: whether a press reaches the button is a walk of the UI.
    if (button &&
        std::any_of(keys.begin(), keys.end(),
                    [](platform::Key key) {
                        return platform::Input::GetKeyDown(key) && !KeyboardFocus::TakesKey(key);
                    }) &&
        platform::UI::Reachable(*button)) {
        button->onClick.Raise();
    }
}
