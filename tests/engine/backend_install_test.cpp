// Every service installs its backend the same way: per engine, shared with the installer, never
// null, the headless one until another is installed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/analytics_recorder.h"
#include "engine/headless/headless_ads.h"
#include "engine/headless/headless_audio.h"
#include "engine/headless/headless_clipboard.h"
#include "engine/headless/headless_device.h"
#include "engine/headless/headless_overlay.h"
#include "engine/headless/headless_post_processing.h"
#include "engine/headless/journal_analytics.h"
#include "platform/ads_backend.h"
#include "platform/analytics_backend.h"
#include "platform/audio_backend.h"
#include "platform/clipboard_backend.h"
#include "platform/device_backend.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/overlay_backend.h"
#include "platform/post_processing_backend.h"

namespace {

// A type other than HeadlessDevice, so that a cast can tell the installed backend from the one a
// new engine holds.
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
    // Also the start of the error message expected from a null install, so it must be spelled as
    // the service spells itself.
    const char* name;
    // Whether the current backend is the stand-in.
    std::function<bool()> isStandIn;
    // A new backend, installed; returned so the test can check what Backend() gives.
    std::function<std::shared_ptr<void>()> install;
    std::function<const void*()> current;
    std::function<void()> installNull;
};

// StandIn is what a new engine holds; Other is installed over it.
template <class StandIn, class Other, class Backend>
Service ServiceOf(const char* name, void (*set)(std::shared_ptr<Backend>), Backend& (*get)()) {
    // The lambdas copy the two function pointers, since the parameters are gone when they run. The
    // cast gives null for a backend of another type.
    return {name, [get] { return dynamic_cast<StandIn*>(&get()) != nullptr; },
            [set] {
                auto backend = std::make_shared<Other>();
                set(backend);
                // The cast pointer shares ownership with the original, so use_count() still counts
                // the real owners. Comparing its address with current() relies on the Backend base
                // lying at the start of Other.
                return std::static_pointer_cast<void>(backend);
            },
            [get] { return static_cast<const void*>(&get()); }, [set] { set(nullptr); }};
}

// A new service is covered by adding a row here. The Backend type is deduced from the two
// functions, so a row names just the two classes.
std::vector<Service> Services() {
    using namespace platform;
    return {
        ServiceOf<HeadlessAudio, HeadlessAudio>("Audio", &Audio::SetBackend, &Audio::Backend),
        ServiceOf<HeadlessDevice, SilentDevice>("Device", &Device::SetBackend, &Device::Backend),
        ServiceOf<JournalAnalytics, AnalyticsRecorder>("AnalyticsSdk", &AnalyticsSdk::SetBackend,
                                                       &AnalyticsSdk::Backend),
        ServiceOf<HeadlessAds, HeadlessAds>("Ads", &Ads::SetBackend, &Ads::Backend),
        ServiceOf<HeadlessClipboard, HeadlessClipboard>("Clipboard", &Clipboard::SetBackend,
                                                        &Clipboard::Backend),
        ServiceOf<HeadlessOverlay, HeadlessOverlay>("Overlay", &Overlay::SetBackend,
                                                    &Overlay::Backend),
        ServiceOf<HeadlessPostProcessing, HeadlessPostProcessing>(
            "PostProcessing", &PostProcessing::SetBackend, &PostProcessing::Backend),
    };
}

TEST(BackendInstall, EveryServiceInstallsPerEngineAndRefusesNull) {
    for (const Service& service : Services()) {
        SCOPED_TRACE(service.name);
        platform::Engine engine({.seed = 1, .echoLog = false});
        EXPECT_TRUE(service.isStandIn());

        // Held to the end of the loop body. The local pointer inside install is gone by now,
        // leaving two owners: this one and the engine.
        const std::shared_ptr<void> installed = service.install();
        EXPECT_EQ(service.current(), installed.get());
        EXPECT_EQ(installed.use_count(), 2) << "the engine shares the backend with the installer";

        try {
            // Must throw. Reaching the next line means that null was accepted.
            service.installNull();
            ADD_FAILURE() << "a null backend was taken";
        } catch (const platform::ArgumentError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string(service.name) + "::SetBackend needs a backend");
        }
        EXPECT_EQ(service.current(), installed.get()) << "a refused install keeps the backend";

        {
            // The newest engine is the current one, so the service calls now go to it. When it is
            // destroyed the outer engine is current again, with its backend untouched.
            platform::Engine next({.seed = 2, .echoLog = false});
            EXPECT_TRUE(service.isStandIn()) << "a new engine starts with the stand-in";
        }
        EXPECT_EQ(service.current(), installed.get());
    }
}

}  // namespace
