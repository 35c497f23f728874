#include "engine/sdl/sdl_device.h"

#include <string>

#include "platform/log.h"

namespace platform::sdl {

SystemLanguage SdlDevice::PreferredLanguage() {
#if defined(__unix__) && !defined(__ANDROID__)
    // A Unix desktop says it in the environment; read it as the headless device does.
    return LanguageFromEnvironment().value_or(SystemLanguage::Unknown);
#else
    // The first preferred locale is the system language, even one we cannot name.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    const SystemLanguage language = locales && locales->language
                                        ? LanguageFromLocaleName(locales->language)
                                        : SystemLanguage::Unknown;
    SDL_free(locales);
    return language;
#endif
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
