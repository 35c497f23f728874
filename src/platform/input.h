#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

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
    Delete,
    // The number keys 1 to 6, of the main row or the keypad.
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    // Tab moves the keyboard focus on, Tab with Shift back.
    Tab,
    ShiftTab,
    // Letter keys the game gives a meaning: hint, options, restart, an ad's close.
    H,
    O,
    R,
    X,
    // Keep last: the keyboard state is sized by it.
    DownArrow,
};

// One piece of keyboard input, for text fields: typed text (UTF-8) or a key press.
struct TypedInput {
    std::string text;
    std::optional<Key> key;

    friend bool operator==(const TypedInput&, const TypedInput&) = default;
};

namespace Input {

// Whether the key went down during the current frame and no one claimed the keyboard in it.
bool GetKeyDown(Key key);

void InjectKeyDown(Key key);
// A held key repeating: typed input for a text field, but no new press for GetKeyDown.
void InjectKeyRepeat(Key key);
// Text as the keyboard or an input method typed it, in UTF-8.
void InjectText(std::string_view text);

// The current frame's typed text and key presses, in the order they came.
std::vector<TypedInput> TypedThisFrame();
// Takes the current frame's keys for whoever edits text (a focused input field): GetKeyDown reads
// none of them for the rest of the frame.
void ClaimKeyboard();

// The primary pointer: the first mouse button or the first touch. Positions are screen pixels
// with the origin at the bottom left and y up, as Camera expects. When several pointer events
// arrive for one frame they apply in order, so a press and a release together read as both
// down and up, and not held.

// Whether the pointer went down, or came up, during the current frame.
bool GetPointerDown();
bool GetPointerUp();
// Whether the pointer is held at the end of the current frame's events.
bool GetPointer();
// Where the pointer was last seen; (0, 0) before any pointer event.
Vec2 PointerPosition();

void InjectPointerDown(Vec2 position);
// A move while held is a drag; a mouse may also move while no button is held.
void InjectPointerMove(Vec2 position);
void InjectPointerUp(Vec2 position);

}  // namespace Input

}  // namespace platform
