#pragma once

#include <memory>
#include <string>

#include "platform/device.h"

// What a device backend implements: the system's language, display settings applied, pages
// opened, vibrations. The current engine's backend is the headless one
// (engine/headless/headless_device.h) until another is installed.
namespace platform {

class DeviceBackend {
  public:
    virtual ~DeviceBackend() = default;

    // The user's preferred language as the system reports it now.
    virtual SystemLanguage PreferredLanguage() = 0;
    // Called after every change of a setting, with all of them.
    virtual void ApplyDisplaySettings(const DisplaySettings& settings) = 0;
    // Opens the page in the system browser without waiting, never through a shell; false when
    // no browser could be started or the game has no copy of its own page. Device::OpenUrl
    // passes only https:// addresses and paths of the game's own pages (see Device::OpenUrl),
    // without spaces or control characters.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Starts a vibration of that many milliseconds (1 to Device::kLongestVibrationMilliseconds)
    // without waiting for it. A device with nothing to vibrate keeps this one, which does nothing.
    virtual void Vibrate(int /*milliseconds*/) {}
};

namespace Device {

// Replaces the current engine's backend and applies the current settings to it; ArgumentError
// on null.
void SetBackend(std::shared_ptr<DeviceBackend> backend);
DeviceBackend& Backend();

}  // namespace Device

}  // namespace platform
