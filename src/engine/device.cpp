// The device facade: the current engine's backend and the settings the game asked for.
#include "platform/device.h"

#include <string>
#include <utility>

#include "engine/backend_slot.h"
#include "engine/headless/headless_device.h"
#include "platform/device_backend.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/log.h"

namespace platform::Device {

namespace {
struct DeviceState {
    BackendSlot<DeviceBackend> backend{"Device", std::make_shared<HeadlessDevice>()};
    DisplaySettings settings;
};

DeviceState& State() {
    return Engine::Current().Local<DeviceState>();
}

void ChangeSettings(int DisplaySettings::*setting, int value) {
    DeviceState& state = State();
    state.settings.*setting = value;
    state.backend->ApplyDisplaySettings(state.settings);
}

// A backend hands the address to a browser launcher as one argument, so apart from the scheme
// nothing in it may read as a separator or a control sequence.
bool IsOpenableAddress(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

// A path among the game's own pages: it names a file below the pages' folder and nothing else.
bool IsOwnPage(std::string_view path) {
    // Nor may it read as an option to a launcher.
    if (path.empty() || path.front() == '/' || path.front() == '-' ||
        path.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '/';
        if (!plain) {
            return false;
        }
    }
    return true;
}
}  // namespace

platform::SystemLanguage SystemLanguage() {
    return State().backend->PreferredLanguage();
}

void SetVSyncCount(int count) {
    ChangeSettings(&DisplaySettings::vSyncCount, count);
}

void SetTargetFrameRate(int framesPerSecond) {
    ChangeSettings(&DisplaySettings::targetFrameRate, framesPerSecond);
}

void SetSleepTimeout(int seconds) {
    ChangeSettings(&DisplaySettings::sleepTimeout, seconds);
}

const DisplaySettings& Settings() {
    return State().settings;
}

void Quit() {
    Engine::Current().Quit();
}

bool OpenUrl(std::string_view url) {
    if (!IsOpenableAddress(url) && !IsOwnPage(url)) {
        Log::Warning("Refused to open \"" + std::string(url) +
                     "\": only https:// addresses without spaces or control characters, and the "
                     "game's own pages, are opened");
        return false;
    }
    return State().backend->OpenUrl(std::string(url));
}

void Vibrate(int milliseconds) {
    if (milliseconds < 1 || milliseconds > kLongestVibrationMilliseconds) {
        throw ArgumentOutOfRangeError("A vibration lasts 1 to " +
                                      std::to_string(kLongestVibrationMilliseconds) +
                                      " milliseconds, not " + std::to_string(milliseconds));
    }
    State().backend->Vibrate(milliseconds);
}

void SetBackend(std::shared_ptr<DeviceBackend> backend) {
    DeviceState& state = State();
    state.backend.Install(std::move(backend));
    // The settings the game asked for hold on the new backend too.
    state.backend->ApplyDisplaySettings(state.settings);
}

DeviceBackend& Backend() {
    return *State().backend;
}

}  // namespace platform::Device
