/*
 * Wraps the SDK listener in a composite, so callers hold a single listener and further back ends
 * can be added here without changing them.
 */
#include "shell/analytics_listener_factory.h"

#include "shell/analytics_listeners_compact.h"
#include "shell/analytics_sdk_listener.h"

namespace CustomAnalytics {

std::shared_ptr<IAnalyticsListener> AnalyticsListenerFactory::Create() {
    auto listeners = std::make_shared<AnalyticsListenersCompact>();
    listeners->AddListener(std::make_shared<AnalyticsSdkListener>());
    return listeners;
}

}  // namespace CustomAnalytics
