#pragma once

#include <SDL.h>

#include <optional>

#include "engine/sdl/screen_mapping.h"

namespace platform::sdl {

// Turns SDL's mouse, touch and key events into the current engine's input injections. The
// first mouse button and the first finger down are one primary pointer; the mouse events SDL
// makes up from touches, and the touches it makes up from the mouse, are dropped so that a
// press counts once. Further fingers are ignored until the first one lifts.
class SdlInput {
  public:
    // True when the event was input and has been injected.
    bool Handle(const SDL_Event& event, const ScreenMapping& mapping);

  private:
    bool HandleMouse(const SDL_Event& event, const ScreenMapping& mapping);
    bool HandleFinger(const SDL_Event& event, const ScreenMapping& mapping);

    std::optional<SDL_FingerID> primaryFinger_;
    bool mouseHeld_ = false;
};

}  // namespace platform::sdl
