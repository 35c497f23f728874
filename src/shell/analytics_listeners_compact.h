#pragma once

#include <memory>
#include <vector>

#include "shell/analytics_listener.h"

namespace CustomAnalytics {

// Several listeners behind one, called in the order they were added.
class AnalyticsListenersCompact : public IAnalyticsListener {
  public:
    // Appends the listener; none is ignored.
    void AddListener(std::shared_ptr<IAnalyticsListener> listener);

    void OnLevelFinished(std::string_view game, std::string_view levelId) override;

  private:
    std::vector<std::shared_ptr<IAnalyticsListener>> analyticsListeners;
};

}  // namespace CustomAnalytics
