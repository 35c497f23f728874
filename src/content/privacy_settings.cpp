#include "content/privacy_settings.h"

#include <nlohmann/json.hpp>

#include "content/embedded_files.h"
#include "monetisation/rodo_privacy_menu.h"
#include "platform/errors.h"

namespace content {

namespace {

constexpr std::string_view kScheme = "https://";

platform::FormatError Refused(const std::string& why) {
    return platform::FormatError(std::string(kPrivacySettingsFile) + ": " + why);
}

}  // namespace

std::string PrivacyPolicyLink() {
    return PrivacyPolicyLink(EmbeddedFile(kPrivacySettingsFile));
}

std::string PrivacyPolicyLink(std::string_view settings) {
    const nlohmann::json document = nlohmann::json::parse(settings, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw Refused("not a JSON object");
    }
    const auto host = document.find("privacyPolicyHost");
    if (host == document.end() || !host->is_string()) {
        throw Refused("\"privacyPolicyHost\" must be a text");
    }
    const std::string origin = host->get<std::string>();
    // An origin only: the path is the game's, and the address must not grow a second one.
    const bool bare = origin.size() > kScheme.size() && origin.starts_with(kScheme) &&
                      origin.find_first_of("/?# ", kScheme.size()) == std::string::npos;
    if (!bare) {
        throw Refused("\"privacyPolicyHost\" must be an https:// host without a path, not '" +
                      origin + "'");
    }
    return origin + RODOPrivacyMenu::kPolicyPath;
}

}  // namespace content
