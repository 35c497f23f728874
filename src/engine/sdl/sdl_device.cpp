#include "engine/sdl/sdl_device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/log.h"

#ifdef __EMSCRIPTEN__
// clang-format off
// A new tab with the page, an address of its own or one beside the game's page; 0 when the
// browser opened none (a blocked pop-up).
EM_JS(int, zarvello_open_page, (const char* address), {
    var page = window.open(new URL(UTF8ToString(address), document.baseURI).href, '_blank');
    if (!page) return 0;
    page.opener = null;
    return 1;
});
// Browsers without a vibration motor to drive leave navigator.vibrate out.
EM_JS(void, zarvello_vibrate, (int milliseconds), {
    if (typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
});
// clang-format on
#endif

namespace platform::sdl {

namespace {
#ifndef __EMSCRIPTEN__
// Full strength: a vibration this short is felt only as a tap.
constexpr float kRumbleStrength = 1.0f;

// The first haptic device that rumbles, ready to; null when there is none.
SDL_Haptic* OpenRumble() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        return nullptr;
    }
    for (int index = 0; index < SDL_NumHaptics(); ++index) {
        SDL_Haptic* haptic = SDL_HapticOpen(index);
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
            SDL_HapticRumbleInit(haptic) == 0) {
            return haptic;
        }
        if (haptic) {
            SDL_HapticClose(haptic);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}
#endif

#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
// Whether an executable file of that name is in one of PATH's folders.
bool ProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const std::size_t end = std::min(folders.find(':'), folders.size());
        const std::string folder(folders.substr(0, end));
        folders.remove_prefix(std::min(end + 1, folders.size()));
        const std::string file = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (access(file.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}
#endif
}  // namespace

std::optional<std::string> OwnPageAddress(const std::vector<std::filesystem::path>& folders,
                                          const std::string& path) {
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        const std::filesystem::path file = std::filesystem::absolute(folder / path, error);
        if (error || !std::filesystem::is_regular_file(file, error)) {
            continue;
        }
        std::string address = "file://";
        constexpr char kHex[] = "0123456789ABCDEF";
        for (const char c : file.generic_string()) {
            const auto byte = static_cast<unsigned char>(c);
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                               c == '/' || c == '~';
            if (plain) {
                address += c;
            } else {
                address += '%';
                address += kHex[byte >> 4];
                address += kHex[byte & 0xf];
            }
        }
        return address;
    }
    return std::nullopt;
}

SdlDevice::~SdlDevice() {
    // SDL may have been shut down first, closing the device with it.
    if (haptic_ && SDL_WasInit(SDL_INIT_HAPTIC)) {
        SDL_HapticClose(haptic_);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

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

bool SdlDevice::OpenUrl(const std::string& url) {
#ifdef __EMSCRIPTEN__
    if (zarvello_open_page(url.c_str()) == 0) {
        Log::Warning("The browser opened no page for " + url);
        return false;
    }
    return true;
#else
    std::string address = url;
    if (!url.starts_with("https://")) {
        const std::optional<std::string> file = OwnPageAddress(pageFolders_, url);
        if (!file) {
            Log::Warning("Cannot open " + url + ": the game has no copy of it");
            return false;
        }
        address = *file;
    }
#if defined(__unix__) && !defined(__ANDROID__)
    // SDL hands the address to xdg-open in a grandchild and reports success even when there is
    // no xdg-open to start; missing is the usual reason no browser comes.
    if (!ProgramOnPath("xdg-open")) {
        Log::Warning("Cannot open " + address + ": no xdg-open to start a browser with");
        return false;
    }
#endif
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("Cannot open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
#endif
}

void SdlDevice::Vibrate(int milliseconds) {
#ifdef __EMSCRIPTEN__
    zarvello_vibrate(milliseconds);
#else
    if (!hapticSought_) {
        hapticSought_ = true;
        haptic_ = OpenRumble();
    }
    if (haptic_ &&
        SDL_HapticRumblePlay(haptic_, kRumbleStrength, static_cast<Uint32>(milliseconds)) != 0) {
        Log::Warning(std::string("The controller did not rumble: ") + SDL_GetError());
    }
#endif
}

}  // namespace platform::sdl
