// Every service installs its backend the same way: per engine, shared with the installer, never
// null, the headless one until another is installed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/analytics_recorder.h"
#include "engine/headless/headless_audio.h"
#include "engine/headless/headless_device.h"
#include "engine/headless/journal_analytics.h"
#include "platform/audio_backend.h"
#include "platform/device_backend.h"
#include "platform/engine.h"
#include "platform/errors.h"

namespace {

class SilentDevice final : public platform::DeviceBackend {
  public:
    platform::SystemLanguage PreferredLanguage() override {
        return platform::SystemLanguage::Danish;
    }
    void ApplyDisplaySettings(const platform::DisplaySettings&) override {}
    void OpenUrl(const std::string&) override {}
};

// One service's install calls, seen through the base class.
struct Service {
    const char* name;
    // Whether the current backend is the default one.
    std::function<bool()> isDefault;
    // A new backend, installed; returns it so the test can check what Backend() gives.
    std::function<std::shared_ptr<void>()> install;
    std::function<const void*()> current;
    std::function<void()> installNull;
};

std::vector<Service> Services() {
    return {
        {"Audio",
         [] {
             return dynamic_cast<platform::HeadlessAudio*>(&platform::Audio::Backend()) != nullptr;
         },
         [] {
             auto backend = std::make_shared<platform::HeadlessAudio>();
             platform::Audio::SetBackend(backend);
             return std::static_pointer_cast<void>(backend);
         },
         [] { return static_cast<const void*>(&platform::Audio::Backend()); },
         [] { platform::Audio::SetBackend(nullptr); }},
        {"Device",
         [] {
             return dynamic_cast<platform::HeadlessDevice*>(&platform::Device::Backend()) !=
                    nullptr;
         },
         [] {
             auto backend = std::make_shared<SilentDevice>();
             platform::Device::SetBackend(backend);
             return std::static_pointer_cast<void>(backend);
         },
         [] { return static_cast<const void*>(&platform::Device::Backend()); },
         [] { platform::Device::SetBackend(nullptr); }},
        {"AnalyticsSdk",
         [] {
             return dynamic_cast<platform::JournalAnalytics*>(&platform::AnalyticsSdk::Backend()) !=
                    nullptr;
         },
         [] {
             auto backend = std::make_shared<platform::AnalyticsRecorder>();
             platform::AnalyticsSdk::SetBackend(backend);
             return std::static_pointer_cast<void>(backend);
         },
         [] { return static_cast<const void*>(&platform::AnalyticsSdk::Backend()); },
         [] { platform::AnalyticsSdk::SetBackend(nullptr); }},
    };
}

TEST(BackendInstall, EveryServiceInstallsPerEngineAndRefusesNull) {
    for (const Service& service : Services()) {
        SCOPED_TRACE(service.name);
        platform::Engine engine({.seed = 1, .echoLog = false});
        EXPECT_TRUE(service.isDefault());

        const std::shared_ptr<void> installed = service.install();
        EXPECT_EQ(service.current(), installed.get());
        EXPECT_EQ(installed.use_count(), 2) << "the engine shares the backend with the installer";

        EXPECT_THROW(service.installNull(), platform::ArgumentError);
        EXPECT_EQ(service.current(), installed.get()) << "a refused install keeps the backend";

        {
            platform::Engine next({.seed = 2, .echoLog = false});
            EXPECT_TRUE(service.isDefault()) << "a new engine starts with the default backend";
        }
        EXPECT_EQ(service.current(), installed.get());
    }
}

}  // namespace
