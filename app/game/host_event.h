#pragma once

#include <string>
#include <utility>

#include "platform/input.h"
#include "platform/math.h"

namespace app {

// Input as a host delivers it: a window system, a phone or a browser, or the script player.
struct HostEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, Text, Quit };

    // The default event is a quit.
    Type type = Type::Quit;
    // Screen pixels, origin bottom left, y up.
    platform::Vec2 position;
    platform::Key key = platform::Key::Backspace;
    // UTF-8, of Text.
    std::string text;

    static HostEvent Pointer(Type type, platform::Vec2 at) {
        HostEvent event;
        event.type = type;
        event.position = at;
        return event;
    }
    static HostEvent KeyDown(platform::Key pressed) {
        HostEvent event;
        event.type = Type::KeyDown;
        event.key = pressed;
        return event;
    }
    static HostEvent Typed(std::string typed) {
        HostEvent event;
        event.type = Type::Text;
        event.text = std::move(typed);
        return event;
    }
    static HostEvent Quit() { return HostEvent{}; }
};

}  // namespace app
