#pragma once

// Input of the current engine, frame by frame. A backend, a test or a replayed script reports
// presses with the Inject calls; a press reported between frames, or during one, belongs to the
// next frame, so every reader in a frame sees the same presses.
namespace platform {

enum class Key {
    Backspace,
    Escape,
    Return,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    // Keep last: the keyboard state is sized by it.
    DownArrow,
};

namespace Input {

// Whether the key went down during the current frame.
bool GetKeyDown(Key key);

void InjectKeyDown(Key key);

}  // namespace Input

}  // namespace platform
