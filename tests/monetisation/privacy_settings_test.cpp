/*
 * Checks the address that PrivacyPolicyLink builds from a JSON settings text: an https host, with
 * a fixed policy path put after it. Called without an argument it must give the shipped address,
 * while the tests pass their own texts to reach the other outcomes. Bad settings must end in a
 * FormatError that names the settings file.
 */
#include "content/privacy_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/errors.h"

namespace privacy_settings_test {

using ::testing::HasSubstr;

TEST(PrivacySettings, TheShippedHostGivesAnHttpsAddressWithThePolicyPath) {
    EXPECT_EQ(content::PrivacyPolicyLink(), "https://zarvello.example/PrivacyPolicy/policy.html");
    EXPECT_EQ(content::PrivacyPolicyLink(R"({"privacyPolicyHost": "https://example.org:8443"})"),
              "https://example.org:8443/PrivacyPolicy/policy.html");
}

TEST(PrivacySettings, AnythingButAnHttpsHostIsRefusedNamingTheFile) {
    const char* refused[] = {
        "",
        "[]",
        R"({})",
        R"({"privacyPolicyHost": 7})",
        R"({"privacyPolicyHost": "http://example.org"})",
        R"({"privacyPolicyHost": "https://"})",
        R"({"privacyPolicyHost": "https://example.org/other"})",
        R"({"privacyPolicyHost": "https://example.org?x=1"})",
        R"({"privacyPolicyHost": "https://example.org#top"})",
        R"({"privacyPolicyHost": "https://exa mple.org"})",
        R"({"privacyPolicyHost": "file:///etc/passwd"})",
        // A key given twice: the game's one JSON reader refuses it, a plain parse keeps the last.
        R"({"privacyPolicyHost": "https://a.example", "privacyPolicyHost": "https://b.example"})",
    };
    for (const char* settings : refused) {
        // ADD_FAILURE is reached only when the call returns, so an accepted text fails without
        // ending the loop. An exception of another type is not caught here and ends the test.
        try {
            content::PrivacyPolicyLink(settings);
            ADD_FAILURE() << "accepted: " << settings;
        } catch (const platform::FormatError& error) {
            EXPECT_THAT(error.what(), HasSubstr("config/privacy.json")) << settings;
        }
    }
}

}  // namespace privacy_settings_test
