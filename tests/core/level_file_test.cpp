/*
 * Checks writing levels to a file and reading them back, using the parser's own JSON text as the
 * measure for both directions. The refusals have to carry the full path of the file, whether it is
 * missing or holds broken JSON.
 */
#include "core/level_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/waves_level_parser.h"
#include "platform/errors.h"
#include "temp_dir.h"

namespace {

using testing::HasSubstr;

// The levels differ in their number of samples, and one has a fraction, so the round trip covers
// both.
WavesLevels TwoLevels() {
    return {
        {{.waves = {Wave{1, -2}, Wave{0, 1}},
          .answer = Wave{1, -2},
          .answerWavesAmount = 1,
          .answerIDs = {0}},
         {.waves = {Wave{0.5f}}, .answer = Wave{0.5f}, .answerWavesAmount = 1, .answerIDs = {0}}}};
}

TEST(LevelFile, WritesTheParsersLayoutAndReadsItBack) {
    TempDir temp;
    // Nothing here creates `sub`, so WriteLevelFile has to.
    const auto file = temp.Path() / "sub" / "levels.json";
    WriteLevelFile(TwoLevels(), file);
    EXPECT_EQ(ReadBytes(file), WavesLevelParser::ToJson(TwoLevels()));
    // Levels are compared through their JSON text, which covers the fields that the parser writes.
    EXPECT_EQ(WavesLevelParser::ToJson(ReadLevelFile(file)), WavesLevelParser::ToJson(TwoLevels()));
}

TEST(LevelFile, RefusalsNameTheFile) {
    TempDir temp;
    const auto missing = temp.Path() / "missing.json";
    try {
        ReadLevelFile(missing);
        // Without this the test would pass when nothing is thrown. It records the failure and lets
        // the second half still run.
        ADD_FAILURE() << "a missing file was read";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), missing.string() + ": no such file");
    }

    const auto broken = temp.Path() / "broken.json";
    // The number is too large for a double, so parsing already fails, and the message joins the
    // file's path with the place inside the JSON.
    WriteBytes(broken, R"({"levels": [{"waves": 1e382}]})");
    try {
        ReadLevelFile(broken);
        ADD_FAILURE() << "a broken file was read";
    } catch (const platform::FormatError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr(broken.string() + ": $.levels[0].waves: number overflow"));
    }
}

}  // namespace
