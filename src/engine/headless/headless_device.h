#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/device_backend.h"

namespace platform {

// No display: the language from the locale environment, and a record of the pages it was asked
// to open and the vibrations it was asked for.
class HeadlessDevice final : public DeviceBackend {
  public:
    // LanguageFromEnvironment, Unknown when nothing is set.
    SystemLanguage PreferredLanguage() override;
    // There is no display to apply them to; Device keeps the values for reading back.
    void ApplyDisplaySettings(const DisplaySettings&) override {}
    // Records the page; true unless told to play a device that opens none of the pages that
    // start with one of the given beginnings.
    bool OpenUrl(const std::string& url) override;
    void Vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    void FailToOpen(std::vector<std::string> beginnings) { failing_ = std::move(beginnings); }
    // The length of each vibration asked for, in order.
    const std::vector<int>& Vibrations() const { return vibrations_; }

  private:
    std::vector<std::string> openedUrls_;
    std::vector<std::string> failing_;
    std::vector<int> vibrations_;
};

}  // namespace platform
