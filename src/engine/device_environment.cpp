// The language of the locale environment, the way Unix desktops set it.
#include <cstdlib>
#include <string_view>

#include "platform/device.h"

namespace platform {

namespace {
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}
}  // namespace

std::optional<SystemLanguage> LanguageFromEnvironment() {
    // LANGUAGE lists the user's choices in order. The first is the system language, even one we
    // cannot name; empty entries and the C locale name no language and are passed over.
    std::string_view list = Variable("LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!entry.empty() && entry != "C" && entry != "POSIX") {
            return LanguageFromLocaleName(entry);
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    // The first one set is the locale of messages, even when it names no language we know.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view locale = Variable(name);
        if (!locale.empty()) {
            return LanguageFromLocaleName(locale);
        }
    }
    return std::nullopt;
}

}  // namespace platform
