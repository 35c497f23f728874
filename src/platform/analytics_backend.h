#pragma once

#include <memory>
#include <string_view>

#include "platform/analytics.h"

// What an analytics service plugs in behind the SDK calls. The current engine's backend is the
// journal (engine/headless/journal_analytics.h) until another is installed.
namespace platform {

class AnalyticsBackend {
  public:
    virtual ~AnalyticsBackend() = default;
    // Called once, by the first AnalyticsSdk::Initialize().
    virtual void Start() = 0;
    virtual void SendDesignEvent(std::string_view eventId) = 0;
};

namespace AnalyticsSdk {

// Replaces the current engine's backend; ArgumentError on null. Only before Initialize();
// afterwards it throws InvalidOperationError.
void SetBackend(std::shared_ptr<AnalyticsBackend> backend);
AnalyticsBackend& Backend();

}  // namespace AnalyticsSdk

}  // namespace platform
