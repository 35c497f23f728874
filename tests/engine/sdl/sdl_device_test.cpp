// What the host installs in the engine: the data directory, the device and the sound device.
#include "engine/sdl/sdl_device.h"

#include <gtest/gtest.h>

#include "engine/sdl/sdl_audio.h"
#include "platform/audio.h"
#include "platform/storage.h"
#include "sdl_test_host.h"

namespace Storage = platform::Storage;
using platform::SystemLanguage;

namespace {

class SdlDevice : public SdlHostTest {
  protected:
    ~SdlDevice() override {
        ::unsetenv(Storage::DATA_DIR_VARIABLE);
        ::unsetenv("XDG_DATA_HOME");
    }
};

TEST_F(SdlDevice, TheDataDirectoryIsTheOptionElseTheVariableElseSdlsPerUserDirectory) {
    const std::filesystem::path fromVariable = dataDirectory / "from-variable";
    const std::filesystem::path xdgHome = dataDirectory / "xdg";

    ::setenv("XDG_DATA_HOME", xdgHome.c_str(), 1);
    ::setenv(Storage::DATA_DIR_VARIABLE, fromVariable.c_str(), 1);
    platform::sdl::SdlHostOptions options;
    options.dataDirectory = dataDirectory / "from-option";
    Start(options);
    EXPECT_EQ(Storage::DataDirectory(), dataDirectory / "from-option");
    host.Quit();

    platform::Engine second{{.seed = 1, .echoLog = false}};
    platform::sdl::SdlHost secondHost(second);
    secondHost.Init();
    EXPECT_EQ(Storage::DataDirectory(), fromVariable);
    secondHost.Quit();

    ::unsetenv(Storage::DATA_DIR_VARIABLE);
    platform::Engine third{{.seed = 1, .echoLog = false}};
    platform::sdl::SdlHost thirdHost(third);
    thirdHost.Init();
    EXPECT_EQ(Storage::DataDirectory(), xdgHome / "zarvello");
    thirdHost.Quit();
}

TEST_F(SdlDevice, TheHostPlaysThroughTheSoundDeviceAndGivesTheEngineItsHeadlessOnesBack) {
    Start();
    EXPECT_NE(dynamic_cast<platform::sdl::SdlAudio*>(&platform::Audio::Backend()), nullptr);
    EXPECT_NE(dynamic_cast<platform::sdl::SdlDevice*>(&platform::Device::Backend()), nullptr);
    host.Quit();
    EXPECT_NE(dynamic_cast<platform::HeadlessAudio*>(&platform::Audio::Backend()), nullptr);
    EXPECT_NE(dynamic_cast<platform::HeadlessDevice*>(&platform::Device::Backend()), nullptr);
}

TEST_F(SdlDevice, TheLanguageIsTheFirstPreferredLocale) {
    Start();
    struct Case {
        const char* language;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"pl_PL", SystemLanguage::Polish},
        {"en_GB:pl", SystemLanguage::English},
        {"eo:de_AT", SystemLanguage::Unknown},
        {"eo", SystemLanguage::Unknown},
    };
    ::setenv("LANG", "C", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ::setenv("LANGUAGE", c.language, 1);
        EXPECT_EQ(platform::Device::SystemLanguage(), c.expected);
    }
    ::unsetenv("LANGUAGE");
}

}  // namespace
