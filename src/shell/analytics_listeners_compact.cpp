/*
 * Fans one report out to a list of listeners, one after another; null is filtered on adding, which
 * is why the loop dereferences without a check.
 */
#include "shell/analytics_listeners_compact.h"

#include <utility>

namespace CustomAnalytics {

void AnalyticsListenersCompact::AddListener(std::shared_ptr<IAnalyticsListener> listener) {
    if (listener) {
        analyticsListeners.push_back(std::move(listener));
    }
}

void AnalyticsListenersCompact::OnLevelFinished(std::string_view game, std::string_view levelId) {
    for (const auto& listener : analyticsListeners) {
        listener->OnLevelFinished(game, levelId);
    }
}

}  // namespace CustomAnalytics
