// The browser persists its data files when the storage says they changed: every completed
// change is told, with the file it changed, and a failed one is not.
#include "engine/storage_write_listener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine.h"
#include "platform/storage.h"

namespace storage_write_listener_test {

namespace fs = std::filesystem;
namespace Storage = platform::Storage;

class StorageWriteListenerTest : public EngineFixture {
  protected:
    StorageWriteListenerTest() {
        Storage::SetWriteListener([this](const fs::path& file) { written.push_back(file); });
    }
    // `written` goes before the engine does.
    ~StorageWriteListenerTest() override { Storage::SetWriteListener(nullptr); }

    const TempDir& temp = data;
    std::vector<fs::path> written;
};

TEST_F(StorageWriteListenerTest, EveryCompletedChangeNamesItsFile) {
    const fs::path save = temp.Path() / "save";
    const fs::path journal = temp.Path() / "journal";
    Storage::WriteFile(save, "progress");
    Storage::AppendToFile(journal, "line\n");
    const fs::path aside = Storage::MoveAside(save, ".corrupt");

    EXPECT_EQ(written, (std::vector<fs::path>{save, journal, aside}));
}

TEST_F(StorageWriteListenerTest, AFailedChangeIsNotTold) {
    // A directory where the file goes, and a file in the way of a directory.
    fs::create_directory(temp.Path() / "save");
    WriteBytes(temp.Path() / "blocker", "");

    EXPECT_THROW(Storage::WriteFile(temp.Path() / "save", "x"), fs::filesystem_error);
    EXPECT_THROW(Storage::AppendToFile(temp.Path() / "blocker" / "journal", "x"),
                 fs::filesystem_error);
    EXPECT_THROW(Storage::MoveAside(temp.Path() / "missing", ".corrupt"), fs::filesystem_error);
    EXPECT_TRUE(written.empty());
}

TEST_F(StorageWriteListenerTest, TheListenerBelongsToOneEngineAndCanBeRemoved) {
    {
        platform::Engine other{{.seed = 2, .echoLog = false}};
        Storage::WriteFile(temp.Path() / "other", "x");
    }
    EXPECT_TRUE(written.empty()) << "another engine has no listener";

    Storage::SetWriteListener(nullptr);
    Storage::WriteFile(temp.Path() / "save", "x");
    EXPECT_TRUE(written.empty());
}

}  // namespace storage_write_listener_test
