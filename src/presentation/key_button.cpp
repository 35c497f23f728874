/*
 * Polls the keys on each update and raises onClick at most once per frame, even when several go
 * down together.
 */
#include "presentation/key_button.h"

#include <algorithm>

void KeyButton::OnCreate() {
    button = GetComponent<platform::Button>();
}

void KeyButton::OnUpdate() {
    if (!button || !button->interactable || !button->IsActiveAndEnabled()) {
        return;
    }
    if (std::any_of(keys.begin(), keys.end(),
                    [](platform::Key key) { return platform::Input::GetKeyDown(key); })) {
        button->onClick.Raise();
    }
}
