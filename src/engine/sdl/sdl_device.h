#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/device_backend.h"

namespace platform::sdl {

// The desktop's device: the language from SDL's preferred locales, vertical sync on the renderer,
// the screen saver held off while the game asks the screen never to sleep, and web pages opened
// by SDL_OpenURL, which starts the system's opener directly rather than through a shell. The
// game's own pages are files in the first of the page folders that holds them, opened as file://
// addresses; in a browser they are the site's pages beside the game's. A vibration is the first
// haptic device's rumble that SDL finds at the first one asked for (a game controller's, on the
// desktop), in a browser the phone's motor (navigator.vibrate, where the browser has it).
class SdlDevice final : public DeviceBackend {
  public:
    // The renderer whose vertical sync the settings control; it must outlive the backend.
    SdlDevice(SDL_Renderer* renderer, std::vector<std::filesystem::path> pageFolders)
        : renderer_(renderer), pageFolders_(std::move(pageFolders)) {}
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    // The first preferred locale whose language the game knows; Unknown when none.
    SystemLanguage PreferredLanguage() override;
    void ApplyDisplaySettings(const DisplaySettings& settings) override;
    bool OpenUrl(const std::string& url) override;
    void Vibrate(int milliseconds) override;

  private:
    SDL_Renderer* renderer_;
    // Looked for once: none when SDL's haptic part or a rumbling device is missing. Unused in a
    // browser, which has its own.
    [[maybe_unused]] bool hapticSought_ = false;
    SDL_Haptic* haptic_ = nullptr;
    // Unused in a browser, whose own pages are the site's.
    [[maybe_unused]] std::vector<std::filesystem::path> pageFolders_;
};

// The file:// address of the game's own page `path` in the first of `folders` that holds it as
// a regular file, with every byte but letters, digits and "-_./~" percent-encoded; none when
// no folder holds it.
std::optional<std::string> OwnPageAddress(const std::vector<std::filesystem::path>& folders,
                                          const std::string& path);

}  // namespace platform::sdl
