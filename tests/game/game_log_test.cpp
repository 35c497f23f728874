/*
 * Runs the game headless and checks which log lines reach the terminal and which reach the log
 * file. A test calls Run, which plays a short script in the fixture's temporary directory and
 * leaves the error output in `terminal`; LogFile then reads the log from that same directory. The
 * fixture is built anew for each test, so runs inside one test add to one log while separate tests
 * start with none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/content.h"
#include "game_run.h"
#include "temp_dir.h"

namespace game_log_test {

using ::testing::HasSubstr;
using ::testing::Not;

// The number of lines of `text` that start with `start`.
int LinesStartingWith(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += line.starts_with(start) ? 1 : 0;
    }
    return count;
}

struct GameLog : ::testing::Test {
    TempDir directory;
    std::string terminal;

    // A headless run of a minute of game time; what it wrote to standard error stays in
    // `terminal`.
    int Run(std::vector<std::string> options) {
        WriteBytes(directory.Path() / "script.txt", "60 quit\n");
        std::vector<std::string> arguments{"--headless",
                                           "--seed",
                                           "4",
                                           "--data-dir",
                                           directory.Path().string(),
                                           "--script",
                                           (directory.Path() / "script.txt").string()};
        // Added to the fixed arguments, not in place of them: a second --seed from a test would be
        // refused as given twice.
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::ostringstream out;
        std::ostringstream err;
        ::testing::internal::CaptureStderr();
        const int status = app::RunGame(arguments, out, err, content::Register);
        // Joins the two ways to the terminal: the process's own standard error and the stream
        // handed to RunGame. GetCapturedStderr also ends the capture begun above, which has to
        // happen before the next Run can start one.
        terminal = ::testing::internal::GetCapturedStderr() + err.str();
        return status;
    }
    // A log that was never written reads as empty, so the test fails on its expectation with an
    // empty text to show.
    std::string LogFile() const { return ReadBytes(directory.Path() / app::kLogFile).value_or(""); }
};

TEST_F(GameLog, TheTerminalShowsInformationOnlyWhenVerboseAndTheFileAlwaysHasIt) {
    struct Case {
        std::vector<std::string> options;
        bool terminalHasInformation;
    };
    const Case cases[] = {{{}, false}, {{"--verbose"}, true}};
    for (const Case& c : cases) {
        ASSERT_EQ(Run(c.options), app::kExitOk) << terminal;
        const std::string created = "Quorvex: Created Ads Controller Of Type: ";
        EXPECT_EQ(LinesStartingWith(terminal, created), c.terminalHasInformation ? 1 : 0)
            << terminal;
        EXPECT_THAT(terminal, Not(HasSubstr("error: ")));
        EXPECT_THAT(LogFile(), HasSubstr(created + "MediationAdsController\n"));
    }
    // Each run adds its lines after the last one's.
    EXPECT_EQ(LinesStartingWith(LogFile(), "Quorvex: Created Ads Controller"), 2);
}

TEST_F(GameLog, WithoutAdsEachPlacementsMissingFillIsLoggedOnce) {
    ASSERT_EQ(Run({"--ads", "none"}), app::kExitOk) << terminal;
    const std::string log = LogFile();
    // A total of 3 with exactly one line for each name below rules out both a repeat and a fourth
    // placement.
    EXPECT_EQ(LinesStartingWith(log, "onNoAd event: "), 3) << log;
    for (const char* placement : {"FullscreenPlacement", "RewardedVideoAd", "BannerPlacement"}) {
        EXPECT_EQ(LinesStartingWith(log, std::string("onNoAd event: ") + placement), 1) << log;
    }
}

}  // namespace game_log_test
