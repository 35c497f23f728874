#include "engine/headless/headless_device.h"

#include <algorithm>

namespace platform {

SystemLanguage HeadlessDevice::PreferredLanguage() {
    return LanguageFromEnvironment().value_or(SystemLanguage::Unknown);
}

bool HeadlessDevice::OpenUrl(const std::string& url) {
    openedUrls_.push_back(url);
    return std::none_of(failing_.begin(), failing_.end(), [&url](const std::string& beginning) {
        return url.starts_with(beginning);
    });
}

}  // namespace platform
