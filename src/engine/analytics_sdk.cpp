/*
 * Passes design events to a replaceable backend that Initialize starts once. Events sent before
 * that are dropped with a warning, not queued, and after it another backend is refused.
 */
#include <utility>

#include "engine/backend_slot.h"
#include "engine/headless/journal_analytics.h"
#include "platform/analytics.h"
#include "platform/analytics_backend.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/log.h"

namespace platform::AnalyticsSdk {

namespace {

struct SdkState {
    BackendSlot<AnalyticsBackend> backend{"AnalyticsSdk", std::make_shared<JournalAnalytics>()};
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
    // Set before Start, so a call to Initialize from inside the backend's Start returns at once.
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

void SetBackend(std::shared_ptr<AnalyticsBackend> backend) {
    SdkState& state = State();
    // Only a non-null backend is refused after Initialize; a null one is passed on to Install at
    // any time.
    if (backend && state.initialized) {
        throw InvalidOperationError("The analytics backend cannot change after Initialize");
    }
    state.backend.Install(std::move(backend));
}

AnalyticsBackend& Backend() {
    return *State().backend;
}

}  // namespace platform::AnalyticsSdk
