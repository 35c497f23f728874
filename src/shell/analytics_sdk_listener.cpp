/*
 * Joins the game and the level id with colons into one event id, such as
 * "LevelCompleted:A:Level_12" for game "A", and sends it.
 */
#include "shell/analytics_sdk_listener.h"

#include <string>

#include "platform/analytics.h"

namespace CustomAnalytics {

void AnalyticsSdkListener::OnLevelFinished(std::string_view game, std::string_view levelId) {
    std::string eventId = "LevelCompleted:";
    eventId += game;
    eventId += ':';
    eventId += levelId;
    platform::AnalyticsSdk::SendDesignEvent(eventId);
}

}  // namespace CustomAnalytics
