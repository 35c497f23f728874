#pragma once

#include <SDL.h>

#include "platform/device_backend.h"

namespace platform::sdl {

// The desktop's device: the language from SDL's preferred locales, vertical sync on the renderer,
// the screen saver held off while the game asks the screen never to sleep, and web pages opened
// by SDL_OpenURL, which starts the system's opener directly rather than through a shell.
class SdlDevice final : public DeviceBackend {
  public:
    // The renderer whose vertical sync the settings control; it must outlive the backend.
    explicit SdlDevice(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The first preferred locale whose language the game knows; Unknown when none.
    SystemLanguage PreferredLanguage() override;
    void ApplyDisplaySettings(const DisplaySettings& settings) override;
    void OpenUrl(const std::string& url) override;

  private:
    SDL_Renderer* renderer_;
};

}  // namespace platform::sdl
