#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics_backend.h"

namespace platform {

// Keeps the events in memory, for tests that only need to know what was sent.
class AnalyticsRecorder final : public AnalyticsBackend {
  public:
    int starts = 0;
    std::vector<std::string> designEvents;

    void Start() override;
    void SendDesignEvent(std::string_view eventId) override;
};

}  // namespace platform
