#include "platform/analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/analytics_recorder.h"
#include "file_size_limit.h"
#include "platform/engine.h"
#include "platform/storage.h"
#include "shell/analytics_controller.h"
#include "shell/analytics_listeners_compact.h"
#include "temp_dir.h"

namespace analytics_test {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AnalyticsTest : public ::testing::Test {
  protected:
    AnalyticsTest() { platform::Storage::SetDataDirectory(temp.Path()); }

    fs::path Journal() const { return temp.Path() / "analytics.jsonl"; }

    TempDir temp;
    platform::Engine engine{{.seed = 1, .echoLog = false}};
};

TEST_F(AnalyticsTest, EachSolvedLevelIsOneDesignEvent) {
    auto recorder = std::make_shared<platform::AnalyticsRecorder>();
    platform::AnalyticsSdk::SetBackend(recorder);
    platform::AnalyticsSdk::Initialize();

    for (int level : {1, 25, 12, 0}) {
        CustomAnalytics::AnalyticsController::OnLevelFinished("Waves", level);
    }

    EXPECT_THAT(recorder->designEvents,
                ElementsAre("LevelCompleted:Waves:Level_1", "LevelCompleted:Waves:Level_25",
                            "LevelCompleted:Waves:Level_12", "LevelCompleted:Waves:Level_0"));
}

TEST_F(AnalyticsTest, TheJournalKeepsEveryEventAcrossRuns) {
    platform::AnalyticsSdk::Initialize();
    CustomAnalytics::AnalyticsController::OnLevelFinished("Waves", 1);
    CustomAnalytics::AnalyticsController::OnLevelFinished("Waves", 2);
    {
        platform::Engine nextRun({.seed = 2, .echoLog = false});
        platform::Storage::SetDataDirectory(temp.Path());
        platform::AnalyticsSdk::Initialize();
        CustomAnalytics::AnalyticsController::OnLevelFinished("Waves", 3);
    }

    EXPECT_EQ(ReadBytes(Journal()),
              "{\"seq\":1,\"event\":\"design\",\"id\":\"LevelCompleted:Waves:Level_1\"}\n"
              "{\"seq\":2,\"event\":\"design\",\"id\":\"LevelCompleted:Waves:Level_2\"}\n"
              "{\"seq\":3,\"event\":\"design\",\"id\":\"LevelCompleted:Waves:Level_3\"}\n");
}

TEST_F(AnalyticsTest, ALineTornByACrashIsEndedAndCounted) {
    WriteBytes(Journal(), "{\"seq\":1,\"event\":\"design\",\"id\":\"A\"}\n{\"seq\":2,\"ev");
    platform::AnalyticsSdk::Initialize();
    platform::AnalyticsSdk::SendDesignEvent("B \"quoted\"");

    EXPECT_EQ(ReadBytes(Journal()),
              "{\"seq\":1,\"event\":\"design\",\"id\":\"A\"}\n{\"seq\":2,\"ev\n"
              "{\"seq\":3,\"event\":\"design\",\"id\":\"B \\\"quoted\\\"\"}\n");
}

TEST_F(AnalyticsTest, EventsThatCannotBeWrittenAreKeptForTheNextSend) {
    // A file where the data directory should be stops every write until it is gone.
    const fs::path blocker = temp.Path() / "blocker";
    WriteBytes(blocker, "");
    platform::Storage::SetDataDirectory(blocker / "data");
    platform::AnalyticsSdk::Initialize();

    platform::AnalyticsSdk::SendDesignEvent("first");
    EXPECT_THAT(engine.Log().Entries(),
                ElementsAre(testing::Field(&platform::LogEntry::text, HasSubstr("kept"))));

    fs::remove(blocker);
    platform::AnalyticsSdk::SendDesignEvent("second");
    EXPECT_EQ(ReadBytes(blocker / "data" / "analytics.jsonl"),
              "{\"seq\":1,\"event\":\"design\",\"id\":\"first\"}\n"
              "{\"seq\":2,\"event\":\"design\",\"id\":\"second\"}\n");
}

TEST_F(AnalyticsTest, AWriteCutShortByAFullDiskLeavesNoTornLine) {
    platform::AnalyticsSdk::Initialize();
    platform::AnalyticsSdk::SendDesignEvent("first");
    const auto before = ReadBytes(Journal());
    ASSERT_TRUE(before);
    {
        // Room for half of the next line.
        const FileSizeLimit fullDisk(before->size() + 20);
        platform::AnalyticsSdk::SendDesignEvent("second");
    }
    EXPECT_EQ(ReadBytes(Journal()), before);

    platform::AnalyticsSdk::SendDesignEvent("third");
    EXPECT_EQ(ReadBytes(Journal()), *before +
                                        "{\"seq\":2,\"event\":\"design\",\"id\":\"second\"}\n"
                                        "{\"seq\":3,\"event\":\"design\",\"id\":\"third\"}\n");
}

TEST_F(AnalyticsTest, EventsBeforeInitializeAreDroppedWithAWarning) {
    auto recorder = std::make_shared<platform::AnalyticsRecorder>();
    platform::AnalyticsSdk::SetBackend(recorder);

    CustomAnalytics::AnalyticsController::OnLevelFinished("Waves", 1);
    EXPECT_THAT(recorder->designEvents, IsEmpty());
    ASSERT_EQ(engine.Log().Entries().size(), 1u);
    EXPECT_EQ(engine.Log().Entries()[0].level, platform::LogLevel::Warning);
    EXPECT_THAT(engine.Log().Entries()[0].text, HasSubstr("LevelCompleted:Waves:Level_1"));

    platform::AnalyticsSdk::Initialize();
    platform::AnalyticsSdk::Initialize();
    EXPECT_EQ(recorder->starts, 1) << "a second bootstrap does not start the SDK again";
    EXPECT_THROW(platform::AnalyticsSdk::SetBackend(recorder), platform::InvalidOperationError);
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
    std::vector<std::string> calls;
    CustomAnalytics::AnalyticsListenersCompact listeners;
    listeners.AddListener(std::make_shared<NamedListener>(calls, "second"));
    listeners.AddListener(nullptr);
    listeners.AddListener(std::make_shared<NamedListener>(calls, "first"));

    listeners.OnLevelFinished("Waves", "Level_3");
    EXPECT_THAT(calls, ElementsAre("second Waves Level_3", "first Waves Level_3"));
}

}  // namespace analytics_test
