/*
 * Turns one SDL event at a time into calls on Input. Handle sorts events by type: keys go through
 * KeyOf, while mouse and finger events go to their own handlers, which bring positions to window
 * units and then through the ScreenMapping. Mouse and fingers share one pointer, so mouseHeld_ and
 * primaryFinger_ lock each other out: while one holds the press, the other's events are turned
 * down. Both are kept between calls, so a press and its release must reach the same SdlInput.
 */
#include "engine/sdl/sdl_input.h"

#include "platform/input.h"

namespace platform::sdl {

namespace {
// Goes by the key's symbol under the current layout, except for the back key, which goes by its
// scancode. Number pad digits and Enter give the same Key as the main ones. A key with no case
// gives nullopt, which Handle reports as not handled.
std::optional<Key> KeyOf(const SDL_Keysym& key) {
    // A phone's back key is the game's back key.
    if (key.scancode == SDL_SCANCODE_AC_BACK) {
        return Key::Backspace;
    }
    switch (key.sym) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Digit3;
        case SDLK_4:
        case SDLK_KP_4:
            return Key::Digit4;
        case SDLK_5:
        case SDLK_KP_5:
            return Key::Digit5;
        case SDLK_6:
        case SDLK_KP_6:
            return Key::Digit6;
        case SDLK_TAB:
            // The modifiers are those held at this event; either Shift key counts.
            return (key.mod & KMOD_SHIFT) != 0 ? Key::ShiftTab : Key::Tab;
        case SDLK_h:
            return Key::H;
        case SDLK_o:
            return Key::O;
        case SDLK_r:
            return Key::R;
        case SDLK_x:
            return Key::X;
        default:
            return std::nullopt;
    }
}

Vec2 WindowPoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Touch positions are shares of the window.
Vec2 FingerPoint(const SDL_TouchFingerEvent& finger, const ScreenMapping& mapping) {
    // In a window 800 wide a finger at x = 0.25 gives 200, the same unit as the mouse's x, so both
    // can go through WindowToScreen.
    const Vec2i window = mapping.WindowSize();
    return {finger.x * static_cast<float>(window.x), finger.y * static_cast<float>(window.y)};
}
}  // namespace

bool SdlInput::Handle(const SDL_Event& event, const ScreenMapping& mapping) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (const std::optional<Key> key = KeyOf(event.key.keysym)) {
                // SDL sends further key-down events while a key is held, with repeat set, so a
                // long press is one InjectKeyDown and then only repeats.
                if (event.key.repeat) {
                    Input::InjectKeyRepeat(*key);
                } else {
                    Input::InjectKeyDown(*key);
                }
                return true;
            }
            return false;
        case SDL_TEXTINPUT:
            // Text comes apart from the keys: typing an h with text input on injects both Key::H
            // and the text "h".
            Input::InjectText(event.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return HandleMouse(event, mapping);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return HandleFinger(event, mapping);
        default:
            return false;
    }
}

bool SdlInput::HandleMouse(const SDL_Event& event, const ScreenMapping& mapping) {
    if (event.type == SDL_MOUSEMOTION) {
        // mouseHeld_ is not asked here, so the pointer also moves with no button down, as a hover.
        if (event.motion.which == SDL_TOUCH_MOUSEID || primaryFinger_) {
            return false;
        }
        Input::InjectPointerMove(
            mapping.WindowToScreen(WindowPoint(event.motion.x, event.motion.y)));
        return true;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT || primaryFinger_) {
        return false;
    }
    const Vec2 point = mapping.WindowToScreen(WindowPoint(button.x, button.y));
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseHeld_ = true;
        Input::InjectPointerDown(point);
    } else if (mouseHeld_) {
        // A release counts only when its press did. If the button went down while a finger held
        // the pointer, that press was dropped, and its release is dropped here too, so downs and
        // ups stay paired.
        mouseHeld_ = false;
        Input::InjectPointerUp(point);
    } else {
        return false;
    }
    return true;
}

bool SdlInput::HandleFinger(const SDL_Event& event, const ScreenMapping& mapping) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID || mouseHeld_) {
        return false;
    }
    if (event.type == SDL_FINGERDOWN) {
        if (primaryFinger_) {
            return false;
        }
        primaryFinger_ = finger.fingerId;
        Input::InjectPointerDown(mapping.WindowToScreen(FingerPoint(finger, mapping)));
        return true;
    }
    // An empty optional differs from every id, so this also drops the moves and the lift of a
    // finger whose press was turned down while the mouse was held.
    if (primaryFinger_ != finger.fingerId) {
        return false;
    }
    const Vec2 point = mapping.WindowToScreen(FingerPoint(finger, mapping));
    if (event.type == SDL_FINGERUP) {
        // Frees the pointer for the next finger to press. One that is already down does not take
        // over, since only SDL_FINGERDOWN sets the id.
        primaryFinger_.reset();
        Input::InjectPointerUp(point);
    } else {
        Input::InjectPointerMove(point);
    }
    return true;
}

}  // namespace platform::sdl
