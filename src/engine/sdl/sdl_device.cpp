#include "sdl_device.h"

#include <string>

#include "platform/log.h"

namespace platform::sdl {

SystemLanguage SdlDevice::PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    SystemLanguage language = SystemLanguage::Unknown;
    for (const SDL_Locale* at = locales; at && at->language; ++at) {
        language = LanguageFromLocaleName(at->language);
        if (language != SystemLanguage::Unknown) {
            break;
        }
    }
    SDL_free(locales);
    return language;
}

void SdlDevice::ApplyDisplaySettings(const DisplaySettings& settings) {
    // Not every renderer can change it; the frame pacer keeps the rate either way.
    SDL_RenderSetVSync(renderer_, settings.vSyncCount > 0 ? 1 : 0);
    if (settings.sleepTimeout == Device::kNeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlDevice::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    }
}

}  // namespace platform::sdl
