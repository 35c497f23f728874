#pragma once

#include <memory>

#include "shell/analytics_listener.h"

namespace CustomAnalytics {

struct AnalyticsListenerFactory {
    // The listener set of the run: the analytics SDK alone, for now.
    static std::shared_ptr<IAnalyticsListener> Create();
};

}  // namespace CustomAnalytics
