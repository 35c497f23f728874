// What the host installs in the engine: the data directory, the device and the sound device.
#include "engine/sdl/sdl_device.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_audio.h"
#include "engine/headless/headless_device.h"
#include "engine/sdl/sdl_audio.h"
#include "platform/audio_backend.h"
#include "platform/device_backend.h"
#include "platform/storage.h"
#include "sdl_test_host.h"

namespace Storage = platform::Storage;
using platform::SystemLanguage;

namespace {

// Clears the variables the directory test sets, since the environment belongs to the whole process
// and would carry over to later tests.
class SdlDevice : public SdlHostTest {
  protected:
    ~SdlDevice() override {
        ::unsetenv(Storage::kDataDirVariable);
        ::unsetenv("XDG_DATA_HOME");
    }
};

// Sets all three sources at once, then takes them away in order of priority, so each host passes
// only by choosing the highest one left.
TEST_F(SdlDevice, TheDataDirectoryIsTheOptionElseTheVariableElseSdlsPerUserDirectory) {
    const std::filesystem::path fromVariable = dataDirectory / "from-variable";
    const std::filesystem::path xdgHome = dataDirectory / "xdg";

    ::setenv("XDG_DATA_HOME", xdgHome.c_str(), 1);
    ::setenv(Storage::kDataDirVariable, fromVariable.c_str(), 1);
    platform::sdl::SdlHostOptions options;
    options.dataDirectory = dataDirectory / "from-option";
    Start(options);
    EXPECT_EQ(Storage::DataDirectory(), dataDirectory / "from-option");
    host.Quit();

    // Each start gets its own engine and host, and the previous host quits first, because the
    // directory is read through a static call that names no host.
    platform::Engine second{{.seed = 1, .echoLog = false}};
    platform::sdl::SdlHost secondHost(second);
    secondHost.Init({.fixedDelta = std::nullopt,
                     .pace = true,
                     .dataDirectory = std::nullopt,
                     .uiFont = content::UiFont()});
    EXPECT_EQ(Storage::DataDirectory(), fromVariable);
    secondHost.Quit();

    ::unsetenv(Storage::kDataDirVariable);
    platform::Engine third{{.seed = 1, .echoLog = false}};
    platform::sdl::SdlHost thirdHost(third);
    thirdHost.Init({.fixedDelta = std::nullopt,
                    .pace = true,
                    .dataDirectory = std::nullopt,
                    .uiFont = content::UiFont()});
    // On a Unix desktop SDL puts the per-user directory under XDG_DATA_HOME, so pointing that into
    // the test's own directory keeps the real home out of it.
    EXPECT_EQ(Storage::DataDirectory(), xdgHome / "zarvello");
    thirdHost.Quit();
}

TEST_F(SdlDevice, TheHostPlaysThroughTheSoundDeviceAndGivesTheEngineItsHeadlessOnesBack) {
    Start();
    // A dynamic_cast of a pointer gives null for another type, so these checks tell which backend
    // is installed.
    EXPECT_NE(dynamic_cast<platform::sdl::SdlAudio*>(&platform::Audio::Backend()), nullptr);
    EXPECT_NE(dynamic_cast<platform::sdl::SdlDevice*>(&platform::Device::Backend()), nullptr);
    host.Quit();
    EXPECT_NE(dynamic_cast<platform::HeadlessAudio*>(&platform::Audio::Backend()), nullptr);
    EXPECT_NE(dynamic_cast<platform::HeadlessDevice*>(&platform::Device::Backend()), nullptr);
}

// On a Unix desktop the window reads the locale environment as the headless device does.
TEST_F(SdlDevice, TheLanguageIsTheFirstLanguageOfTheLocaleEnvironment) {
    Start();
    struct Case {
        // LANGUAGE, LC_ALL, LANG; null is unset.
        const char* language;
        const char* all;
        const char* lang;
        SystemLanguage expected;
    };
    // LANGUAGE wins over LANG, and so does LC_ALL when LANGUAGE is unset. Only the first entry of
    // a list counts: "eo:de_AT" gives Unknown rather than going on to German.
    const Case cases[] = {
        {"pl_PL", nullptr, "C", SystemLanguage::Polish},
        {"en_GB:pl", nullptr, "C", SystemLanguage::English},
        {"eo:de_AT", nullptr, "C", SystemLanguage::Unknown},
        {"en_US", nullptr, "pl_PL.UTF-8", SystemLanguage::English},
        {nullptr, "pl_PL.UTF-8", "en_US.UTF-8", SystemLanguage::Polish},
        {nullptr, nullptr, "pl_PL.UTF-8", SystemLanguage::Polish},
    };
    ::unsetenv("LC_MESSAGES");
    // setenv needs a real string, so null removes the variable instead, which also clears what the
    // previous case left in it.
    const auto set = [](const char* name, const char* value) {
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.language ? c.language : "-") << " | " << (c.all ? c.all : "-") << " | "
                     << (c.lang ? c.lang : "-"));
        set("LANGUAGE", c.language);
        set("LC_ALL", c.all);
        set("LANG", c.lang);
        // The host was started once, before the loop, so the device has to read the environment at
        // each call for the cases to differ.
        EXPECT_EQ(platform::Device::SystemLanguage(), c.expected);
    }
    ::unsetenv("LANGUAGE");
    ::unsetenv("LC_ALL");
}

}  // namespace
