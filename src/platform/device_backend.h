#pragma once

#include <memory>
#include <string>

#include "platform/device.h"

// What a device backend implements: the system's language, display settings applied, pages
// opened. The current engine's backend is the headless one (engine/headless/headless_device.h)
// until another is installed.
namespace platform {

class DeviceBackend {
  public:
    virtual ~DeviceBackend() = default;

    // The user's preferred language as the system reports it now.
    virtual SystemLanguage PreferredLanguage() = 0;
    // Called after every change of a setting, with all of them.
    virtual void ApplyDisplaySettings(const DisplaySettings& settings) = 0;
    // Opens the page in the system browser without waiting. Device::OpenUrl passes only
    // https:// addresses without spaces or control characters, and never through a shell.
    virtual void OpenUrl(const std::string& url) = 0;
};

namespace Device {

// Replaces the current engine's backend and applies the current settings to it; ArgumentError
// on null.
void SetBackend(std::shared_ptr<DeviceBackend> backend);
DeviceBackend& Backend();

}  // namespace Device

}  // namespace platform
