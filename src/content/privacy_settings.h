#pragma once

#include <string>
#include <string_view>

namespace content {

// The built-in file that holds the host of the privacy-policy page.
inline constexpr const char* kPrivacySettingsFile = "config/privacy.json";

// The policy page's address on the maker's site: the host from kPrivacySettingsFile followed by
// the policy path; empty when the host is empty (the policy is published nowhere but in the
// game). Throws FormatError naming the file when the host is missing or no https:// origin.
std::string PrivacyPolicyLink();
// The same, read from the given file text.
std::string PrivacyPolicyLink(std::string_view settings);

}  // namespace content
