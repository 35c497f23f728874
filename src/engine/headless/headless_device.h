#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/device_backend.h"

namespace platform {

// No display: the language from the locale environment, and a record of the pages it was asked
// to open.
class HeadlessDevice final : public DeviceBackend {
  public:
    // LanguageFromEnvironment, Unknown when nothing is set.
    SystemLanguage PreferredLanguage() override;
    // There is no display to apply them to; Device keeps the values for reading back.
    void ApplyDisplaySettings(const DisplaySettings&) override {}
    // Records the page; true unless told to play a device that opens none of the pages that
    // start with one of the given beginnings.
    bool OpenUrl(const std::string& url) override;

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    void FailToOpen(std::vector<std::string> beginnings) { failing_ = std::move(beginnings); }

  private:
    std::vector<std::string> openedUrls_;
    std::vector<std::string> failing_;
};

}  // namespace platform
