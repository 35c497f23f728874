/*
 * Checks how a finished level is reported, first as a design event in the analytics backend, then
 * through a group of listeners. The first test installs a recorder and reads back the event
 * strings; in the second the listeners write into one shared list, so its order is the call order.
 */
#include "platform/analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/analytics_recorder.h"
#include "engine_fixture.h"
#include "platform/engine.h"
#include "shell/analytics_controller.h"
#include "shell/analytics_listeners_compact.h"

namespace analytics_test {

using ::testing::ElementsAre;

class AnalyticsTest : public EngineFixture {};

TEST_F(AnalyticsTest, EachSolvedLevelIsOneDesignEvent) {
    auto recorder = std::make_shared<platform::AnalyticsRecorder>();
    // The recorder is shared: the SDK uses it as its backend while the test reads designEvents
    // through its own pointer.
    platform::AnalyticsSdk::SetBackend(recorder);
    platform::AnalyticsSdk::Initialize();

    for (int level : {1, 25, 12, 0}) {
        CustomAnalytics::AnalyticsController::OnLevelFinished("Waves", level);
    }

    EXPECT_THAT(recorder->designEvents,
                ElementsAre("LevelCompleted:Waves:Level_1", "LevelCompleted:Waves:Level_25",
                            "LevelCompleted:Waves:Level_12", "LevelCompleted:Waves:Level_0"));
}

// Writes "<name> <game> <level>" for every call into a shared list.
class NamedListener : public CustomAnalytics::IAnalyticsListener {
  public:
    NamedListener(std::vector<std::string>& calls, std::string name)
        : calls_(calls), name_(std::move(name)) {}
    void OnLevelFinished(std::string_view game, std::string_view levelId) override {
        calls_.push_back(name_ + " " + std::string(game) + " " + std::string(levelId));
    }

  private:
    std::vector<std::string>& calls_;
    std::string name_;
};

TEST(AnalyticsListenersCompact, CallsListenersInTheOrderAddedAndIgnoresNone) {
    // Declared before the listeners, which keep a reference to it, so it is destroyed after them.
    std::vector<std::string> calls;
    CustomAnalytics::AnalyticsListenersCompact listeners;
    listeners.AddListener(std::make_shared<NamedListener>(calls, "second"));
    // A null entry must neither crash the later call nor disturb the order of the listeners around
    // it.
    listeners.AddListener(nullptr);
    listeners.AddListener(std::make_shared<NamedListener>(calls, "first"));

    listeners.OnLevelFinished("Waves", "Level_3");
    EXPECT_THAT(calls, ElementsAre("second Waves Level_3", "first Waves Level_3"));
}

}  // namespace analytics_test
