#pragma once

#include <string_view>

namespace CustomAnalytics {

// An analytics back end that hears of every solved level.
class IAnalyticsListener {
  public:
    virtual ~IAnalyticsListener() = default;
    // `levelId` is the level's text id, such as "Level_12".
    virtual void OnLevelFinished(std::string_view game, std::string_view levelId) = 0;
};

}  // namespace CustomAnalytics
