/*
 * Reads the language from the locale environment and records the pages asked for, in order.
 */
#include "engine/headless/headless_device.h"

namespace platform {

SystemLanguage HeadlessDevice::PreferredLanguage() {
    return LanguageFromEnvironment().value_or(SystemLanguage::Unknown);
}

void HeadlessDevice::OpenUrl(const std::string& url) {
    openedUrls_.push_back(url);
}

}  // namespace platform
