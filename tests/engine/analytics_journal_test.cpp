/*
 * Checks how analytics events reach the journal, a file with one JSON object per line in the
 * storage data directory. Events sent after Initialize are appended with a running number that
 * carries on from what the file already holds. The failure tests block or cut short a write and
 * expect the event to be kept, then written in order by the next send. The last test swaps in a
 * recorder to check what happens around Initialize itself. The engine and the temporary directory
 * come from the shared fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/analytics_recorder.h"
#include "engine_fixture.h"
#include "file_size_limit.h"
#include "platform/analytics.h"
#include "platform/analytics_backend.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/storage.h"
#include "temp_dir.h"

namespace analytics_journal_test {

namespace fs = std::filesystem;
namespace AnalyticsSdk = platform::AnalyticsSdk;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AnalyticsJournal : public EngineFixture {
  protected:
    // Valid only while storage uses the fixture's directory; the test that moves the data
    // directory builds its own path.
    fs::path Journal() const { return data.Path() / "analytics.jsonl"; }
};

TEST_F(AnalyticsJournal, KeepsEveryEventAcrossRuns) {
    AnalyticsSdk::Initialize();
    AnalyticsSdk::SendDesignEvent("LevelCompleted:Waves:Level_1");
    AnalyticsSdk::SendDesignEvent("LevelCompleted:Waves:Level_2");
    {
        // A second engine stands for the next run of the program. It is pointed at the same
        // directory before Initialize, so numbering goes on at 3 rather than at 1.
        platform::Engine nextRun({.seed = 2, .echoLog = false});
        platform::Storage::SetDataDirectory(data.Path());
        AnalyticsSdk::Initialize();
        AnalyticsSdk::SendDesignEvent("LevelCompleted:Waves:Level_3");
    }

    EXPECT_EQ(ReadBytes(Journal()),
              "{\"seq\":1,\"event\":\"design\",\"id\":\"LevelCompleted:Waves:Level_1\"}\n"
              "{\"seq\":2,\"event\":\"design\",\"id\":\"LevelCompleted:Waves:Level_2\"}\n"
              "{\"seq\":3,\"event\":\"design\",\"id\":\"LevelCompleted:Waves:Level_3\"}\n");
}

TEST_F(AnalyticsJournal, ALineTornByACrashIsEndedAndCounted) {
    // The second line has no line end. The next write has to add one first, or the new event would
    // be glued to the torn text. The torn line still uses up number 2, so the new event gets 3.
    WriteBytes(Journal(), "{\"seq\":1,\"event\":\"design\",\"id\":\"A\"}\n{\"seq\":2,\"ev");
    AnalyticsSdk::Initialize();
    AnalyticsSdk::SendDesignEvent("B \"quoted\"");

    EXPECT_EQ(ReadBytes(Journal()),
              "{\"seq\":1,\"event\":\"design\",\"id\":\"A\"}\n{\"seq\":2,\"ev\n"
              "{\"seq\":3,\"event\":\"design\",\"id\":\"B \\\"quoted\\\"\"}\n");
}

TEST_F(AnalyticsJournal, EventsThatCannotBeWrittenAreKeptForTheNextSend) {
    // A file where the data directory should be stops every write until it is gone.
    const fs::path blocker = data.Path() / "blocker";
    WriteBytes(blocker, "");
    platform::Storage::SetDataDirectory(blocker / "data");
    AnalyticsSdk::Initialize();

    AnalyticsSdk::SendDesignEvent("first");
    EXPECT_THAT(engine.Log().Entries(),
                ElementsAre(testing::Field(&platform::LogEntry::text, HasSubstr("kept"))));

    // With the file gone, the directory can be created. The second send writes the kept event
    // first, and both hold the numbers of the order they were sent in.
    fs::remove(blocker);
    AnalyticsSdk::SendDesignEvent("second");
    EXPECT_EQ(ReadBytes(blocker / "data" / "analytics.jsonl"),
              "{\"seq\":1,\"event\":\"design\",\"id\":\"first\"}\n"
              "{\"seq\":2,\"event\":\"design\",\"id\":\"second\"}\n");
}

TEST_F(AnalyticsJournal, AWriteCutShortByAFullDiskLeavesNoTornLine) {
    AnalyticsSdk::Initialize();
    AnalyticsSdk::SendDesignEvent("first");
    const auto before = ReadBytes(Journal());
    ASSERT_TRUE(before);
    {
        // Room for half of the next line.
        const FileSizeLimit fullDisk(before->size() + 20);
        AnalyticsSdk::SendDesignEvent("second");
    }
    // The line for "second" is 41 bytes long and only 20 fit. Those must be taken back, or the
    // retry would leave a torn line before the full one.
    EXPECT_EQ(ReadBytes(Journal()), before);

    AnalyticsSdk::SendDesignEvent("third");
    EXPECT_EQ(ReadBytes(Journal()), *before +
                                        "{\"seq\":2,\"event\":\"design\",\"id\":\"second\"}\n"
                                        "{\"seq\":3,\"event\":\"design\",\"id\":\"third\"}\n");
}

TEST_F(AnalyticsJournal, EventsBeforeInitializeAreDroppedWithAWarning) {
    auto recorder = std::make_shared<platform::AnalyticsRecorder>();
    AnalyticsSdk::SetBackend(recorder);

    // Unlike an event whose write failed, this one is not kept: the later Initialize does not send
    // it.
    AnalyticsSdk::SendDesignEvent("LevelCompleted:Waves:Level_1");
    EXPECT_THAT(recorder->designEvents, IsEmpty());
    ASSERT_EQ(engine.Log().Entries().size(), 1u);
    EXPECT_EQ(engine.Log().Entries()[0].level, platform::LogLevel::Warning);
    EXPECT_THAT(engine.Log().Entries()[0].text, HasSubstr("LevelCompleted:Waves:Level_1"));

    AnalyticsSdk::Initialize();
    AnalyticsSdk::Initialize();
    EXPECT_EQ(recorder->starts, 1) << "a second bootstrap does not start the SDK again";
    // Once started, the backend is fixed, so it has to be installed before Initialize.
    EXPECT_THROW(AnalyticsSdk::SetBackend(recorder), platform::InvalidOperationError);
}

}  // namespace analytics_journal_test
