#include "platform/storage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "file_size_limit.h"
#include "platform/engine.h"
#include "temp_dir.h"

namespace storage_test {

namespace fs = std::filesystem;
namespace Storage = platform::Storage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Sets or clears environment variables for one test and restores them after.
class ScopedEnvironment {
  public:
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    void Set(const std::string& name, const char* value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value, 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class StorageTest : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    TempDir temp;
    ScopedEnvironment environment;
};

TEST_F(StorageTest, DataDirectoryFollowsOverrideThenVariableThenPerUserDefault) {
    struct Case {
        const char* dataDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "/xdg", "/home/p", "/xdg/zarvello"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/zarvello"},
        {nullptr, "", "/home/p", "/home/p/.local/share/zarvello"},
        {nullptr, "relative/data", "/home/p", "/home/p/.local/share/zarvello"},
        {"/tests/data", "/xdg", "/home/p", "/tests/data"},
        {"", "/xdg", "/home/p", "/xdg/zarvello"},
    };
    for (const Case& c : cases) {
        environment.Set(Storage::kDataDirVariable, c.dataDir);
        environment.Set("XDG_DATA_HOME", c.xdgDataHome);
        environment.Set("HOME", c.home);
        EXPECT_EQ(Storage::DataDirectory(), fs::path(c.expected))
            << (c.dataDir ? c.dataDir : "-") << " " << (c.xdgDataHome ? c.xdgDataHome : "-");
    }

    Storage::SetDataDirectory("/from/option");
    EXPECT_EQ(Storage::DataDirectory(), fs::path("/from/option")) << "the option wins";
    EXPECT_EQ(Storage::DataFile("uprf.dat"), fs::path("/from/option/uprf.dat"));
}

TEST_F(StorageTest, ATestProcessKeepsAwayFromThePlayersRealFiles) {
    // What an engine without a data directory of its own reaches in a test process.
    const fs::path reached = Storage::DataDirectory();
    const fs::path inTemporary = reached.lexically_relative(fs::temp_directory_path());
    EXPECT_TRUE(!inTemporary.empty() && *inTemporary.begin() != "..") << reached;
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_NE(reached, fs::path(account->pw_dir) / ".local" / "share" / "zarvello");
}

TEST_F(StorageTest, RelativeDirectoriesAreTakenFromTheWorkingDirectory) {
    environment.Set(Storage::kDataDirVariable, "saves");
    EXPECT_EQ(Storage::DataDirectory(), fs::current_path() / "saves");
    Storage::SetDataDirectory("other");
    EXPECT_EQ(Storage::DataDirectory(), fs::current_path() / "other");
}

TEST_F(StorageTest, TheOverrideBelongsToOneEngine) {
    environment.Set(Storage::kDataDirVariable, "/from/variable");
    Storage::SetDataDirectory("/from/option");
    {
        platform::Engine next({.seed = 2, .echoLog = false});
        EXPECT_EQ(Storage::DataDirectory(), fs::path("/from/variable"));
    }
    EXPECT_EQ(Storage::DataDirectory(), fs::path("/from/option"));
}

TEST_F(StorageTest, WithoutAnyDirectoryTheErrorSaysWhatToSet) {
    environment.Set(Storage::kDataDirVariable, nullptr);
    environment.Set("XDG_DATA_HOME", nullptr);
    environment.Set("HOME", nullptr);
    try {
        Storage::DataDirectory();
        FAIL() << "expected an error";
    } catch (const platform::InvalidOperationError& error) {
        EXPECT_THAT(error.what(), HasSubstr("ZARVELLO_DATA_DIR"));
    }
}

TEST_F(StorageTest, ReadTellsAMissingFileFromAnError) {
    EXPECT_EQ(Storage::ReadFile(temp.Path() / "none"), std::nullopt);
    EXPECT_EQ(Storage::ReadFile(temp.Path() / "no-dir" / "none"), std::nullopt);
    WriteBytes(temp.Path() / "plain", "x");
    EXPECT_EQ(Storage::ReadFile(temp.Path() / "plain" / "none"), std::nullopt)
        << "a file where a directory should be means there is no such file";

    fs::create_directory(temp.Path() / "a-directory");
    try {
        Storage::ReadFile(temp.Path() / "a-directory");
        FAIL() << "expected an error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.path1(), temp.Path() / "a-directory");
        EXPECT_EQ(error.code(), std::errc::is_a_directory);
        EXPECT_THAT(error.what(), HasSubstr("a-directory"));
    }
}

TEST_F(StorageTest, ReadTakesOnlyARegularFileOfBoundedSize) {
    ASSERT_EQ(::mkfifo((temp.Path() / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", temp.Path() / "endless");
    WriteBytes(temp.Path() / "ten", "0123456789");
    fs::create_symlink(temp.Path() / "ten", temp.Path() / "link-to-ten");

    struct Case {
        const char* name;
        std::size_t maxBytes;
        std::errc expected;
    };
    const Case refused[] = {
        {"pipe", 100, std::errc::invalid_argument},
        {"endless", 100, std::errc::invalid_argument},
        {"ten", 9, std::errc::file_too_large},
        {"link-to-ten", 9, std::errc::file_too_large},
    };
    for (const Case& c : refused) {
        try {
            Storage::ReadFile(temp.Path() / c.name, c.maxBytes);
            ADD_FAILURE() << c.name << ": expected an error";
        } catch (const fs::filesystem_error& error) {
            EXPECT_EQ(error.code(), c.expected) << c.name;
            EXPECT_EQ(error.path1(), temp.Path() / c.name);
        }
    }
    EXPECT_EQ(Storage::ReadFile(temp.Path() / "ten", 10), "0123456789") << "the bound itself";
    EXPECT_EQ(Storage::ReadFile(temp.Path() / "link-to-ten", 10), "0123456789");
}

TEST_F(StorageTest, WriteCreatesDirectoriesAndReplacesTheWholeContent) {
    const fs::path file = temp.Path() / "new" / "dirs" / "data.bin";
    // Longer than one read buffer, with bytes that text handling would mangle.
    std::string longContent(40000, 'a');
    longContent[5] = '\0';
    longContent[39999] = '\n';

    Storage::WriteFile(file, longContent);
    EXPECT_EQ(ReadBytes(file), longContent);
    EXPECT_EQ(Storage::ReadFile(file), longContent);

    Storage::WriteFile(file, "short");
    EXPECT_EQ(ReadBytes(file), "short") << "no tail of the longer content is left";
    Storage::WriteFile(file, "");
    EXPECT_EQ(ReadBytes(file), "");
    EXPECT_THAT(Names(temp.Path() / "new" / "dirs"), ElementsAre("data.bin"))
        << "no temporary file is left";
}

TEST_F(StorageTest, AFailedWriteLeavesTheOldFileUntouched) {
    const fs::path file = temp.Path() / "data.bin";
    Storage::WriteFile(file, "old");

    try {
        const FileSizeLimit fullDisk(2);
        Storage::WriteFile(file, "new");
        FAIL() << "expected an error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.path1().parent_path(), temp.Path());
        EXPECT_THAT(error.path1().filename().string(), StartsWith(Storage::kTemporaryPrefix));
        EXPECT_EQ(error.code(), std::errc::file_too_large);
    }
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_THAT(Names(temp.Path()), ElementsAre("data.bin")) << "the temporary file is removed";
}

TEST_F(StorageTest, WriteErrorsNameThePathAndTheReason) {
    // Tests run as root, which file modes do not stop; a file in the way of a directory does.
    WriteBytes(temp.Path() / "blocker", "");
    const fs::path file = temp.Path() / "blocker" / "data" / "data.bin";
    for (auto write : {&Storage::WriteFile, &Storage::AppendToFile}) {
        try {
            write(file, "x");
            FAIL() << "expected an error";
        } catch (const fs::filesystem_error& error) {
            EXPECT_THAT(error.what(), HasSubstr((temp.Path() / "blocker").string()));
            EXPECT_THAT(error.what(), HasSubstr(error.code().message()));
            EXPECT_FALSE(error.code().message().empty());
        }
    }
    EXPECT_THROW(Storage::WriteFile(temp.Path() / "dir/", "x"), fs::filesystem_error)
        << "a path without a file name";
}

TEST_F(StorageTest, AppendAddsToTheEnd) {
    const fs::path file = temp.Path() / "sub" / "journal";
    Storage::AppendToFile(file, "one\n");
    Storage::AppendToFile(file, "two\n");
    EXPECT_EQ(ReadBytes(file), "one\ntwo\n");
}

TEST_F(StorageTest, WritesNeverFollowAPlantedLink) {
    const fs::path victim = temp.Path() / "victim";
    WriteBytes(victim, "precious");
    // Links where a temporary file, the file itself or a journal would go.
    fs::create_symlink(victim, temp.Path() / "save.tmp");
    fs::create_symlink(victim, temp.Path() / (std::string(Storage::kTemporaryPrefix) + "AAAAAA"));
    fs::create_symlink(victim, temp.Path() / "save");
    fs::create_symlink(victim, temp.Path() / "journal");

    Storage::WriteFile(temp.Path() / "save", "new");
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(temp.Path() / "save")) << "the link is replaced, not written";
    EXPECT_EQ(ReadBytes(temp.Path() / "save"), "new");

    try {
        Storage::AppendToFile(temp.Path() / "journal", "line\n");
        FAIL() << "expected an error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.path1(), temp.Path() / "journal");
    }
    EXPECT_EQ(ReadBytes(victim), "precious");
}

TEST_F(StorageTest, RemoveTemporariesTakesOnlyLeftoversOfWrites) {
    const std::string prefix = Storage::kTemporaryPrefix;
    WriteBytes(temp.Path() / "kept", "data");
    WriteBytes(temp.Path() / (prefix + "x1Y2z3"), "half a save");
    fs::create_symlink(temp.Path() / "kept", temp.Path() / (prefix + "LINKED"));
    WriteBytes(temp.Path() / (prefix + "short"), "not ours");
    WriteBytes(temp.Path() / (prefix + "toolong"), "not ours");

    Storage::RemoveTemporaries(temp.Path());
    EXPECT_THAT(Names(temp.Path()), ElementsAre(prefix + "short", prefix + "toolong", "kept"));
    EXPECT_EQ(ReadBytes(temp.Path() / "kept"), "data") << "a link goes, not what it points at";
    Storage::RemoveTemporaries(temp.Path() / "missing");
}

TEST_F(StorageTest, AnAppendThatStopsPartWayIsCutBack) {
    const fs::path file = temp.Path() / "journal";
    Storage::AppendToFile(file, "one\n");
    {
        // Room for two more bytes only.
        const FileSizeLimit fullDisk(6);
        EXPECT_THROW(Storage::AppendToFile(file, "two\n"), fs::filesystem_error);
    }
    EXPECT_EQ(ReadBytes(file), "one\n");
    Storage::AppendToFile(file, "two\n");
    EXPECT_EQ(ReadBytes(file), "one\ntwo\n");
}

TEST_F(StorageTest, MoveAsideNeverReplacesAnEarlierFile) {
    const fs::path file = temp.Path() / "save";
    WriteBytes(file, "first");
    EXPECT_EQ(Storage::MoveAside(file, ".bad"), temp.Path() / "save.bad");
    WriteBytes(file, "second");
    EXPECT_EQ(Storage::MoveAside(file, ".bad"), temp.Path() / "save.bad.2");
    WriteBytes(file, "third");
    EXPECT_EQ(Storage::MoveAside(file, ".bad"), temp.Path() / "save.bad.3");

    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadBytes(temp.Path() / "save.bad"), "first");
    EXPECT_EQ(ReadBytes(temp.Path() / "save.bad.2"), "second");
    EXPECT_EQ(ReadBytes(temp.Path() / "save.bad.3"), "third");
    EXPECT_THROW(Storage::MoveAside(file, ".bad"), fs::filesystem_error) << "nothing to move";
}

}  // namespace storage_test
