/*
 * Counts the starts and keeps the event ids in order, duplicates included.
 */
#include "engine/headless/analytics_recorder.h"

namespace platform {

void AnalyticsRecorder::Start() {
    ++starts;
}

void AnalyticsRecorder::SendDesignEvent(std::string_view eventId) {
    designEvents.emplace_back(eventId);
}

}  // namespace platform
