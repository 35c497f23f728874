/*
 * Builds the privacy-policy address from a JSON settings text: the overload without arguments
 * feeds the built-in file to the other, which parses it, checks the host and appends the policy
 * path.
 */
#include "content/privacy_settings.h"

#include "content/embedded_files.h"
#include "core/json_document.h"
#include "monetisation/rodo_privacy_menu.h"

namespace content {

namespace {
constexpr std::string_view kScheme = "https://";
}  // namespace

std::string PrivacyPolicyLink() {
    return PrivacyPolicyLink(EmbeddedFile(kPrivacySettingsFile));
}

std::string PrivacyPolicyLink(std::string_view settings) {
    const JsonDocument document = JsonDocument::Parse(settings, kPrivacySettingsFile);
    const JsonValue root = document.Root();
    root.ExpectObject("an object of settings");
    const JsonValue host = root.Member("privacyPolicyHost");
    const std::string origin = host.String();
    // An origin only: the path is the game's, and the address must not grow a second one.
    const bool bare = origin.size() > kScheme.size() && origin.starts_with(kScheme) &&
                      origin.find_first_of("/?# ", kScheme.size()) == std::string::npos;
    // The search starts after the scheme, so the scheme's own slashes pass; a single trailing
    // slash on the host is refused, as is the scheme alone.
    if (!bare) {
        host.Refuse("must be an https:// host without a path, not '" + origin + "'");
    }
    return origin + RODOPrivacyMenu::kPolicyPath;
}

}  // namespace content
