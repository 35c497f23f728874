// What the host installs in the engine: the data directory, the device and the sound device.
#include "engine/sdl/sdl_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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

class SdlDevice : public SdlHostTest {
  protected:
    ~SdlDevice() override {
        ::unsetenv(Storage::kDataDirVariable);
        ::unsetenv("XDG_DATA_HOME");
    }
};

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

TEST_F(SdlDevice, AnOwnPageIsTheFirstFoldersRegularFileAsAFileAddress) {
    namespace fs = std::filesystem;
    const fs::path empty = dataDirectory / "empty";
    const fs::path folderAt = dataDirectory / "folder in place";
    const fs::path installed = dataDirectory / "zażółć share";
    const fs::path later = dataDirectory / "later";
    for (const fs::path& folder :
         {empty, folderAt / "Policy" / "policy.html", installed / "Policy", later / "Policy"}) {
        fs::create_directories(folder);
    }
    for (const fs::path& folder : {installed, later}) {
        std::ofstream(folder / "Policy" / "policy.html") << "<p>policy</p>";
    }
    const std::string base = "file://" + dataDirectory.generic_string();
    struct Case {
        std::vector<fs::path> folders;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{empty}, std::nullopt},
        // A folder where the page should be is no page.
        {{folderAt}, std::nullopt},
        {{empty, folderAt, installed, later},
         base + "/za%C5%BC%C3%B3%C5%82%C4%87%20share/Policy/policy.html"},
        {{later, installed}, base + "/later/Policy/policy.html"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::sdl::OwnPageAddress(c.folders, "Policy/policy.html"), c.address)
            << c.folders.size();
    }
}

// A desktop without xdg-open starts no browser: the game hears so instead of a silent success.
// With one, it gets the address of the page as one argument.
TEST_F(SdlDevice, OpeningAPageSaysWhetherABrowserWasStarted) {
    namespace fs = std::filesystem;
    const fs::path pages = dataDirectory / "pages";
    const fs::path tools = dataDirectory / "tools";
    const fs::path noTools = dataDirectory / "no-tools";
    fs::create_directories(pages / "Policy");
    fs::create_directories(tools);
    fs::create_directories(noTools);
    std::ofstream(pages / "Policy" / "policy.html") << "<p>policy</p>";
    const fs::path opened = dataDirectory / "opened.txt";
    std::ofstream(tools / "xdg-open")
        << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << ".part' && /bin/mv '"
        << opened.string() << ".part' '" << opened.string() << "'\n";
    fs::permissions(tools / "xdg-open", fs::perms::owner_all);
    const std::string path = ::getenv("PATH") ? ::getenv("PATH") : "";
    host.SetPageFolders({pages});
    Start();

    ::setenv("PATH", noTools.c_str(), 1);
    EXPECT_FALSE(platform::Device::OpenUrl("https://example.org/"));
    EXPECT_FALSE(platform::Device::OpenUrl("Policy/policy.html"));
    ::setenv("PATH", tools.c_str(), 1);
    EXPECT_FALSE(platform::Device::OpenUrl("Policy/missing.html")) << "no copy of that page";
    EXPECT_TRUE(platform::Device::OpenUrl("Policy/policy.html"));
    ::setenv("PATH", path.c_str(), 1);

    // xdg-open runs on its own; it has written the address within seconds.
    for (int tries = 0; tries < 100 && !fs::exists(opened); ++tries) {
        ::usleep(50'000);
    }
    std::ifstream written(opened);
    const std::string address((std::istreambuf_iterator<char>(written)), {});
    EXPECT_EQ(address, "file://" + (pages / "Policy" / "policy.html").generic_string());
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
    const Case cases[] = {
        {"pl_PL", nullptr, "C", SystemLanguage::Polish},
        {"en_GB:pl", nullptr, "C", SystemLanguage::English},
        {"eo:de_AT", nullptr, "C", SystemLanguage::Unknown},
        {"en_US", nullptr, "pl_PL.UTF-8", SystemLanguage::English},
        {nullptr, "pl_PL.UTF-8", "en_US.UTF-8", SystemLanguage::Polish},
        {nullptr, nullptr, "pl_PL.UTF-8", SystemLanguage::Polish},
    };
    ::unsetenv("LC_MESSAGES");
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
        EXPECT_EQ(platform::Device::SystemLanguage(), c.expected);
    }
    ::unsetenv("LANGUAGE");
    ::unsetenv("LC_ALL");
}

}  // namespace
