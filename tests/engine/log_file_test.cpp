/*
 * Checks log keeping at two levels: the size-limited file on its own, and the engine's log, which
 * echoes to stderr and can also write to a file. Each test works in its own temporary directory.
 * The size tests let the log go out of scope before they read its file back.
 */
#include "engine/log_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace {

using platform::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// No value from ReadBytes gives an empty list, just like an empty file.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::istringstream text(ReadBytes(file).value_or(""));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(LogFile, KeepsTheLatestWholeLinesWithinItsLimitAcrossRuns) {
    TempDir directory;
    const std::filesystem::path file = directory.Path() / "logs" / "game.log";
    {
        platform::detail::LogFile log(file, 100);
        for (int i = 10; i < 60; ++i) {
            log.Append("line " + std::to_string(i));
        }
    }
    std::vector<std::string> lines = LinesOf(file);
    EXPECT_LE(std::filesystem::file_size(file), 100u);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "line 59");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // 60 minus the line count is the first number kept. Each line takes 8 bytes with its
        // newline, so 100 bytes hold at most 12, which would be 48 to 59.
        EXPECT_EQ(lines[i], "line " + std::to_string(60 - lines.size() + i)) << "no cut line";
    }

    // A run with a lower limit trims what the last one left before it goes on.
    WriteBytes(file, std::string(300, 'x') + "\nkept\n");
    {
        // The 301-byte line cannot fit into 40 bytes and goes as a whole, while "kept" stays.
        platform::detail::LogFile log(file, 40);
        log.Append("next run");
    }
    EXPECT_THAT(LinesOf(file), ElementsAre("kept", "next run"));
}

TEST(LogFile, RefusesAPlaceItCannotWriteNamingIt) {
    TempDir directory;
    try {
        platform::detail::LogFile log(directory.Path(), 100);
        FAIL() << "a folder is no log file";
    } catch (const std::filesystem::filesystem_error& error) {
        EXPECT_EQ(error.path1(), directory.Path());
    }
}

TEST(LogBook, EchoesFromItsLevelUpAndWritesEveryLineToItsFileFromTheStart) {
    TempDir directory;
    platform::Engine engine{{.seed = 1, .echoLog = true}};
    engine.Log().SetEchoLevel(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    // Logged before a file is named, yet expected as its first line: KeepInFile also writes the
    // entries already there.
    platform::Log::Info("before the file");
    engine.Log().KeepInFile(directory.Path() / "game.log");
    platform::Log::Warning("refused");
    platform::Log::Info("quiet");
    platform::Log::Error("caught");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: refused\nerror: caught\n");
    EXPECT_THAT(LinesOf(directory.Path() / "game.log"),
                ElementsAre("before the file", "warning: refused", "quiet", "error: caught"));
}

}  // namespace
