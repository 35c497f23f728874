#pragma once

#include "platform/input.h"
#include "platform/math.h"

namespace app {

// Input as a host delivers it: a window system, a phone or a browser, or the script player.
struct HostEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, Quit };

    // The default event is a quit.
    Type type = Type::Quit;
    // Screen pixels, origin bottom left, y up.
    platform::Vec2 position;
    platform::Key key = platform::Key::Backspace;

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
    static HostEvent Quit() { return HostEvent{}; }
};

}  // namespace app
