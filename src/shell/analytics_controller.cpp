/*
 * Turns a numeric level id into text and passes it to a listener set held in engine-local state,
 * so the set belongs to the engine rather than to the process.
 */
#include "shell/analytics_controller.h"

#include <memory>
#include <string>

#include "platform/engine.h"
#include "shell/analytics_listener_factory.h"

namespace CustomAnalytics {

namespace {

struct ControllerState {
    std::shared_ptr<IAnalyticsListener> listener = AnalyticsListenerFactory::Create();
};

}  // namespace

void AnalyticsController::OnLevelFinished(std::string_view game, std::int32_t levelId) {
    const std::string levelText = "Level_" + std::to_string(levelId);
    platform::Engine::Current().Local<ControllerState>().listener->OnLevelFinished(game, levelText);
}

}  // namespace CustomAnalytics
