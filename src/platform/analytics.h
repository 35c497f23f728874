#pragma once

#include <string_view>

// The analytics SDK: started once without arguments, then fed design events by id. Events go to
// the current engine's backend (analytics_backend.h), which does its own queueing and sending;
// the game never hears of a failure.
namespace platform::AnalyticsSdk {

// Starts the backend; later calls do nothing, so a second bootstrap in the same run is harmless.
void Initialize();
// An event sent before Initialize() is dropped with a warning, as a real SDK would not know
// where to send it yet.
void SendDesignEvent(std::string_view eventId);

}  // namespace platform::AnalyticsSdk
