/*
 * Exercises the free functions of platform::Device against a live engine: language detection,
 * display settings, opening addresses, vibration and quitting. The functions take no engine
 * argument, so they act on whichever engine is current. Effects are read back from the headless
 * backend, reached by a cast, or from a recording backend that a test installs and that writes
 * into a vector the test owns. The locale test changes variables of the whole process, so a guard
 * object puts them back when the test ends.
 */
#include "platform/device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/headless_device.h"
#include "platform/device_backend.h"
#include "platform/engine.h"
#include "platform/errors.h"

namespace device_test {

using platform::SystemLanguage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Sets the locale variables for one test and puts back what the process had.
class LocaleEnvironment {
  public:
    // Position ties a name to its value: index 0 of saved_ and of the array given to Apply is
    // LANGUAGE, index 3 is LANG. Reordering the names would change the meaning of every row in the
    // locale table.
    static constexpr std::array<const char*, 4> kNames{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    // Copies each value into a string, because a later setenv or unsetenv may invalidate the
    // pointer getenv returned. An unset variable leaves its optional empty, which is not the same
    // as one set to "".
    LocaleEnvironment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (const char* value = std::getenv(kNames[i])) {
                saved_[i] = value;
            }
        }
    }
    // A variable that was unset on entry is unset again instead of being left behind as an empty
    // string.
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }

    // Null unsets.
    void Apply(const std::array<const char*, 4>& values) {
        // Writes all four variables on every call, nulls included, so no value from an earlier
        // table row stays in force for the next.
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            Set(kNames[i], values[i]);
        }
    }

  private:
    static void Set(const char* name, const char* value) {
        // The final 1 tells setenv to overwrite. With 0, the second Apply would leave the first
        // row's value standing.
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::array<std::optional<std::string>, 4> saved_;
};

class DeviceTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the log entries counted in one test cannot
    // come from another.
    platform::Engine engine{{.seed = 1, .echoLog = false}};
};

TEST(LanguageFromLocaleName, TakesTheLanguagePartOfEveryLocaleForm) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The language part ends at the first '_' or '-', and case is ignored: "PL-pl" gives "pl",
    // hence Polish. "polish" and "p" must not pass as "pl", so neither a shared prefix nor a
    // single letter is enough.
    const Case cases[] = {
        {"pl_PL.UTF-8", SystemLanguage::Polish},
        {"pl", SystemLanguage::Polish},
        {"PL-pl", SystemLanguage::Polish},
        {"en_GB.ISO-8859-1", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"tr_TR", SystemLanguage::Turkish},
        {"ru", SystemLanguage::Russian},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"sr_RS@latin", SystemLanguage::Unknown},
        {"polish", SystemLanguage::Unknown},
        {"p", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::LanguageFromLocaleName(c.locale), c.language) << c.locale;
    }
}

TEST_F(DeviceTest, HeadlessLanguageComesFromTheLocaleVariablesAtEveryCall) {
    struct Case {
        // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null is unset.
        std::array<const char*, 4> environment;
        SystemLanguage language;
    };
    // In "C:en_GB" the entry "C" is skipped, so English wins over the Polish LANG; "C" alone
    // leaves nothing and LANG decides. "xx" is not skipped: it counts as the first language and
    // gives Unknown although English follows. An empty LC_ALL or LC_MESSAGES counts as unset.
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, SystemLanguage::Unknown},
        {{nullptr, nullptr, nullptr, "pl_PL.UTF-8"}, SystemLanguage::Polish},
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, SystemLanguage::German},
        {{nullptr, nullptr, nullptr, "C"}, SystemLanguage::Unknown},
        {{nullptr, nullptr, nullptr, "POSIX"}, SystemLanguage::Unknown},
        {{nullptr, nullptr, nullptr, "xx_YY.UTF-8"}, SystemLanguage::Unknown},
        // LC_ALL over LC_MESSAGES over LANG, even when the winner names no known language.
        {{nullptr, nullptr, "en_GB.UTF-8", "pl_PL.UTF-8"}, SystemLanguage::English},
        {{nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", "pl_PL.UTF-8"}, SystemLanguage::Russian},
        {{nullptr, "C.UTF-8", nullptr, "pl_PL.UTF-8"}, SystemLanguage::Unknown},
        {{nullptr, "", "", "pl_PL.UTF-8"}, SystemLanguage::Polish},
        // LANGUAGE first: its first language, known or not; without one the locale decides.
        {{"pl:en", nullptr, nullptr, "en_US.UTF-8"}, SystemLanguage::Polish},
        {{"xx:en_GB", nullptr, nullptr, "pl_PL.UTF-8"}, SystemLanguage::Unknown},
        {{"C:en_GB", nullptr, nullptr, "pl_PL.UTF-8"}, SystemLanguage::English},
        {{"::fr", nullptr, nullptr, "pl_PL.UTF-8"}, SystemLanguage::French},
        {{"C", nullptr, nullptr, "pl_PL.UTF-8"}, SystemLanguage::Polish},
        {{"", "de_DE", nullptr, nullptr}, SystemLanguage::German},
    };
    LocaleEnvironment environment;
    // One engine serves all rows, so an answer remembered from the first call would already fail
    // at the second row, where LANG goes from unset to Polish.
    for (const Case& c : cases) {
        environment.Apply(c.environment);
        // The message lists the variables in kNames order and shows '-' for an unset one, which
        // keeps it apart from an empty string.
        EXPECT_EQ(platform::Device::SystemLanguage(), c.language)
            << (c.environment[0] ? c.environment[0] : "-") << " | "
            << (c.environment[1] ? c.environment[1] : "-") << " | "
            << (c.environment[2] ? c.environment[2] : "-") << " | "
            << (c.environment[3] ? c.environment[3] : "-");
    }
}

// Remembers every settings change it is given.
class RecordingDevice final : public platform::DeviceBackend {
  public:
    explicit RecordingDevice(std::vector<platform::DisplaySettings>& applied) : applied_(applied) {}

    SystemLanguage PreferredLanguage() override { return SystemLanguage::Polish; }
    void ApplyDisplaySettings(const platform::DisplaySettings& settings) override {
        applied_.push_back(settings);
    }
    bool OpenUrl(const std::string&) override { return true; }

  private:
    // Owned by the test, so the records can be read directly while the engine shares ownership of
    // the backend. The vector must live for as long as settings changes can reach this object.
    std::vector<platform::DisplaySettings>& applied_;
};

TEST_F(DeviceTest, SettingsReadBackAndReachTheBackendInstalledAtAnyTime) {
    using platform::DisplaySettings;
    namespace Device = platform::Device;
    EXPECT_EQ(Device::Settings(),
              (DisplaySettings{1, Device::kDefaultFrameRate, Device::kSystemSleepSetting}));
    Device::SetVSyncCount(0);

    std::vector<DisplaySettings> applied;
    Device::SetBackend(std::make_shared<RecordingDevice>(applied));
    Device::SetTargetFrameRate(60);
    Device::SetSleepTimeout(Device::kNeverSleep);

    EXPECT_EQ(Device::Settings(), (DisplaySettings{0, 60, -1}));
    // Installing the backend hands it the current settings at once: {0, -1, -2} already holds the
    // vsync count set before it existed. Each later setter passes the whole struct, not just the
    // changed field.
    EXPECT_THAT(applied, ElementsAre(DisplaySettings{0, -1, -2}, DisplaySettings{0, 60, -2},
                                     DisplaySettings{0, 60, -1}));
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Polish);
}

TEST_F(DeviceTest, SettingsBelongToTheirEngine) {
    platform::Device::SetTargetFrameRate(60);
    // The newer engine becomes current, so Settings() now reads its values. Settings kept in a
    // global would still show 60 here.
    platform::Engine next({.seed = 2, .echoLog = false});
    EXPECT_EQ(platform::Device::Settings().targetFrameRate, platform::Device::kDefaultFrameRate);
}

TEST_F(DeviceTest, OpensOnlyHttpsAddressesAndOwnPagesAndWarnsAboutTheRest) {
    const std::string refused[] = {
        "http://example.com/PrivacyPolicy/policy.html",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "https://",
        "",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\n--new-window",
        "https://example.com/\x7f",
        "https://example.com/;\trm",
        // Own pages name files below the game's pages and nothing else.
        "/etc/passwd",
        "../secret.html",
        "PrivacyPolicy/../../secret.html",
        "PrivacyPolicy/policy.html?x=1",
        "Privacy Policy/policy.html",
        "--new-window",
        "C:policy.html",
    };
    for (const std::string& url : refused) {
        EXPECT_FALSE(platform::Device::OpenUrl(url)) << url;
    }
    EXPECT_TRUE(platform::Device::OpenUrl("https://example.com/PrivacyPolicy/policy.html"));
    EXPECT_TRUE(platform::Device::OpenUrl("PrivacyPolicy/policy.html"));

    // The cast to a reference throws std::bad_cast if another kind of backend is installed.
    // ElementsAre matches the full list, so it also proves that no refused address got as far as
    // the backend.
    const auto& headless = dynamic_cast<platform::HeadlessDevice&>(platform::Device::Backend());
    EXPECT_THAT(headless.OpenedUrls(), ElementsAre("https://example.com/PrivacyPolicy/policy.html",
                                                   "PrivacyPolicy/policy.html"));
    const auto& log = engine.Log().Entries();
    // Each refusal logs one entry and the two accepted addresses log none, so entry i belongs to
    // refused[i]. This has to be an ASSERT: with a longer log the loop would index past the end of
    // refused.
    ASSERT_EQ(log.size(), std::size(refused));
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].level, platform::LogLevel::Warning);
        EXPECT_THAT(log[i].text, HasSubstr("only https://")) << refused[i];
    }
}

TEST_F(DeviceTest, VibratesOnlyForAShortTimeAndABackendWithoutAMotorIgnoresIt) {
    namespace Device = platform::Device;
    // The accepted range runs from 1 to the longest duration, both included; these are the values
    // just outside it and a negative one.
    for (const int milliseconds : {0, -30, Device::kLongestVibrationMilliseconds + 1}) {
        EXPECT_THROW(Device::Vibrate(milliseconds), platform::ArgumentOutOfRangeError)
            << milliseconds;
    }
    Device::Vibrate(1);
    Device::Vibrate(Device::kLongestVibrationMilliseconds);
    const auto& headless = dynamic_cast<platform::HeadlessDevice&>(Device::Backend());
    EXPECT_THAT(headless.Vibrations(), ElementsAre(1, Device::kLongestVibrationMilliseconds));

    // A device of its own kind that never heard of vibrations.
    std::vector<platform::DisplaySettings> applied;
    Device::SetBackend(std::make_shared<RecordingDevice>(applied));
    // 40 lies inside the range, so the call gets past the argument check and lands in the base
    // class, as RecordingDevice overrides nothing for vibration.
    EXPECT_NO_THROW(Device::Vibrate(40));
}

TEST_F(DeviceTest, QuitEndsTheRunAtTheEndOfTheFrame) {
    platform::Device::Quit();
    // Quit only leaves a request; the engine counts as running until the next Step has finished
    // its frame.
    EXPECT_TRUE(engine.Running());
    engine.Step(1.0f / 60);
    EXPECT_FALSE(engine.Running());
}

}  // namespace device_test
