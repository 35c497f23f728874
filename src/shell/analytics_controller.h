#pragma once

#include <cstdint>
#include <string_view>

namespace CustomAnalytics {

// Where the game reports solved levels. The listener set is built on the first report of the
// current engine and kept for the run.
class AnalyticsController {
  public:
    AnalyticsController() = delete;

    // Reports `levelId` as "Level_<levelId>" to every listener.
    static void OnLevelFinished(std::string_view game, std::int32_t levelId);
};

}  // namespace CustomAnalytics
