#include <utility>

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/log.h"

namespace platform::AnalyticsSdk {

namespace {

struct SdkState {
    std::shared_ptr<AnalyticsBackend> backend = std::make_shared<JournalAnalytics>();
    bool initialized = false;
};

SdkState& State() {
    return Engine::Current().Local<SdkState>();
}

}  // namespace

void Initialize() {
    SdkState& state = State();
    if (state.initialized) {
        return;
    }
    state.initialized = true;
    state.backend->Start();
}

void SendDesignEvent(std::string_view eventId) {
    SdkState& state = State();
    if (!state.initialized) {
        Log::Warning("Analytics: design event '" + std::string(eventId) +
                     "' sent before Initialize; dropped");
        return;
    }
    state.backend->SendDesignEvent(eventId);
}

void UseBackend(std::shared_ptr<AnalyticsBackend> backend) {
    SdkState& state = State();
    if (state.initialized) {
        throw InvalidOperationError("The analytics backend cannot change after Initialize");
    }
    if (!backend) {
        throw NullReferenceError("The analytics backend is not set");
    }
    state.backend = std::move(backend);
}

}  // namespace platform::AnalyticsSdk
