#pragma once

#include "shell/analytics_listener.h"

namespace CustomAnalytics {

// Sends each solved level to the analytics SDK as the design event
// "LevelCompleted:<game>:<levelId>".
class AnalyticsSdkListener : public IAnalyticsListener {
  public:
    void OnLevelFinished(std::string_view game, std::string_view levelId) override;
};

}  // namespace CustomAnalytics
