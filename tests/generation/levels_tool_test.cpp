// zarvello-levels, run through its entry point with captured streams.

#include "levels_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/waves_level_parser.h"
#include "temp_dir.h"

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunLevelsTool(arguments, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Generate(std::vector<std::string> extra) {
    std::vector<std::string> arguments{"generate",  "--sections", "5",       "--waves", "4",
                                       "--answers", "2",          "--range", "-3",      "3",
                                       "--values",  "-4",         "5"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

std::size_t Lines(const std::string& text, const std::string& containing) {
    std::istringstream lines(text);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += line.find(containing) != std::string::npos;
    }
    return count;
}

class LevelsToolTest : public testing::Test {
  protected:
    std::string File(const std::string& name, const std::string& content = "") const {
        const auto path = directory_.Path() / name;
        if (!content.empty()) {
            WriteBytes(path, content);
        }
        return path.string();
    }

  private:
    TempDir directory_;
};

TEST_F(LevelsToolTest, GeneratedFilesPassTheCheck) {
    for (const std::string search : {"fast", "exhaustive", "compute"}) {
        SCOPED_TRACE(search);
        const std::string file = File("levels-" + search + ".json");
        const ToolRun generate =
            RunTool(Generate({"--count", "12", "--seed", "3", "--search", search, "-o", file}));
        ASSERT_EQ(generate.status, kExitOk) << generate.err;
        EXPECT_EQ(generate.out, "");

        const ToolRun check = RunTool({"check", file, "--max-waves", "4"});
        EXPECT_EQ(check.status, kExitOk) << check.out << check.err;
        EXPECT_EQ(check.out, file + ": all 12 levels are playable\n");

        std::ifstream input(file);
        const WavesLevels levels =
            WavesLevelParser::Parse(std::string(std::istreambuf_iterator<char>(input), {}), file);
        ASSERT_EQ(levels.levels.size(), 12u);
        for (const WavesLevel& level : levels.levels) {
            EXPECT_EQ(level.waves.size(), 4u);
            EXPECT_EQ(level.answerIDs.size(), 2u);
            EXPECT_EQ(level.answer.Length(), 5);
        }
    }
}

TEST_F(LevelsToolTest, TheSeedFixesTheBytesWhicheverProcessorSearchRuns) {
    const ToolRun fast = RunTool(Generate({"--count", "5", "--seed", "42"}));
    const ToolRun exhaustive =
        RunTool(Generate({"--count", "5", "--seed", "42", "--search", "exhaustive"}));
    const ToolRun other = RunTool(Generate({"--count", "5", "--seed", "43"}));
    ASSERT_EQ(fast.status, kExitOk) << fast.err;
    EXPECT_EQ(fast.out, exhaustive.out);
    EXPECT_NE(fast.out, other.out);
    EXPECT_EQ(fast.err, "") << "a short batch with a seed is quiet";

    const ToolRun unseeded = RunTool(Generate({}));
    EXPECT_EQ(Lines(unseeded.err, "seed "), 1u) << "the seed of an unseeded run is reported";
}

TEST_F(LevelsToolTest, LongBatchesReportProgress) {
    const ToolRun run = RunTool(Generate({"--count", "30", "--seed", "1"}));
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(Lines(run.err, " of 30 levels"), 10u);
    EXPECT_EQ(Lines(run.err, "30 of 30 levels"), 1u);
}

TEST_F(LevelsToolTest, CheckNamesEveryViolationWithItsLevel) {
    const std::string good = R"({"waves": [{"_values": [1, 2]}, {"_values": [3, -1]}],
        "answer": {"_values": [1, 2]}, "answerWavesAmount": 1, "answerIDs": [0]})";
    const std::string wrongSum = R"({"waves": [{"_values": [1, 2]}, {"_values": [3, -1]}],
        "answer": {"_values": [4, 2]}, "answerWavesAmount": 2, "answerIDs": [0, 1]})";
    const std::string badPosition = R"({"waves": [{"_values": [1, 2]}],
        "answer": {"_values": [1, 2]}, "answerWavesAmount": 1, "answerIDs": [3]})";
    const std::string file = File("broken.json", "{\"levels\": [" + good + "," + wrongSum + "," +
                                                     good + "," + badPosition + "]}");
    const ToolRun check = RunTool({"check", file});
    EXPECT_EQ(check.status, kExitFailed);
    EXPECT_EQ(Lines(check.out, "level 0: "), 0u);
    EXPECT_EQ(Lines(check.out, "level 1: "), 1u) << check.out;
    EXPECT_EQ(Lines(check.out, "level 2: "), 0u);
    EXPECT_EQ(Lines(check.out, "level 3: "), 1u) << check.out;
    EXPECT_NE(check.err.find("2 of 4 levels are broken"), std::string::npos) << check.err;
}

TEST_F(LevelsToolTest, MergeKeepsEveryLevelInFileOrder) {
    const std::string first = File("first.json");
    const std::string second = File("second.json");
    ASSERT_EQ(RunTool(Generate({"--count", "2", "--seed", "1", "-o", first})).status, kExitOk);
    ASSERT_EQ(RunTool(Generate({"--count", "3", "--seed", "2", "-o", second})).status, kExitOk);
    const std::string merged = File("merged.json");

    const ToolRun merge = RunTool({"merge", first, second, "-o", merged});
    ASSERT_EQ(merge.status, kExitOk) << merge.err;

    const auto read = [](const std::string& file) {
        std::ifstream input(file);
        return WavesLevelParser::Parse(std::string(std::istreambuf_iterator<char>(input), {}),
                                       file);
    };
    WavesLevels expected = read(first);
    for (WavesLevel& level : read(second).levels) {
        expected.levels.push_back(level);
    }
    EXPECT_EQ(WavesLevelParser::ToJson(read(merged)), WavesLevelParser::ToJson(expected));

    const ToolRun missing = RunTool({"merge", first, File("missing.json")});
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_NE(missing.err.find("missing.json: no such file"), std::string::npos) << missing.err;
    EXPECT_EQ(RunTool({"merge"}).status, kExitUsage);
}

// Every command that writes a file refuses a target that is no file before any work, and
// writes through a link to one, keeping its mode.
TEST_F(LevelsToolTest, OutputsRefuseWhatIsNoFileAndWriteThroughLinks) {
    const std::string source = File("source.json");
    ASSERT_EQ(RunTool(Generate({"--count", "2", "--seed", "1", "-o", source})).status, kExitOk);
    const std::string pipe = File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string directory = File("directory");
    std::filesystem::create_directory(directory);
    const std::string linkToPipe = File("link-to-pipe");
    std::filesystem::create_symlink(pipe, linkToPipe);

    const std::vector<std::vector<std::string>> commands{
        Generate({"--seed", "1"}), {"endless"}, {"merge", source}};
    const struct {
        std::string target;
        std::string problem;
    } refused[] = {
        {"/dev/full", "-o: /dev/full is a character device, not a regular file"},
        {pipe, "-o: " + pipe + " is a named pipe"},
        {directory, "-o: " + directory + " is a directory"},
        {linkToPipe, "(where the link " + linkToPipe + " leads) is a named pipe"},
    };
    for (const auto& command : commands) {
        for (const auto& r : refused) {
            SCOPED_TRACE(command.front() + " -o " + r.target);
            std::vector<std::string> arguments = command;
            arguments.insert(arguments.end(), {"-o", r.target});
            const ToolRun run = RunTool(arguments);
            EXPECT_EQ(run.status, kExitUsage);
            EXPECT_NE(run.err.find(r.problem), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find("zarvello-levels: seed "), std::string::npos)
                << "refused before any work";
        }

        SCOPED_TRACE(command.front() + " through a link");
        const std::string target = File(command.front() + "-target.json", "old");
        std::filesystem::permissions(target, std::filesystem::perms(0640));
        const std::string link = File(command.front() + "-link.json");
        std::filesystem::create_symlink(target, link);
        std::vector<std::string> arguments = command;
        arguments.insert(arguments.end(), {"-o", link});
        ASSERT_EQ(RunTool(arguments).status, kExitOk);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(RunTool({"check", target}).status, kExitOk);
        EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(LevelsToolTest, UnreadableFilesAreErrorsNamingTheProblem) {
    struct Case {
        const char* name;
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"truncated.json", R"({"levels": [)", "line"},
        {"wrong-type.json", R"({"levels": [{"waves": 3}]})", "$.levels[0].waves"},
        {"missing.json", "", "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = File(c.name, c.content);
        const ToolRun check = RunTool({"check", file});
        EXPECT_EQ(check.status, kExitFailed);
        EXPECT_NE(check.err.find(file), std::string::npos) << check.err;
        EXPECT_NE(check.err.find(c.message), std::string::npos) << check.err;
    }
}

TEST_F(LevelsToolTest, BadCommandLinesNameTheBadPart) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{}, "a command is needed"},
        {{"make"}, "unknown command 'make'"},
        {{"generate", "--sections", "5"}, "generate needs --answers"},
        {Generate({"--count", "many"}), "--count: 'many' is not a whole number"},
        {Generate({"--count", "-2"}), "--count: -2 is negative"},
        {Generate({"--seed", "-1"}), "--seed: '-1'"},
        {Generate({"--search", "gpu"}), "--search: 'gpu'"},
        {Generate({"--sections", "6"}), "--sections is given twice"},
        {Generate({"--colour"}), "unknown option '--colour'"},
        {Generate({"-o"}), "-o needs 1 value"},
        {Generate({"extra"}), "no argument 'extra'"},
        {{"generate", "--range", "-4", "four"}, "--range: 'four' is not a number"},
        {{"check"}, "check needs a FILE"},
        {{"check", "a.json", "b.json"}, "not also 'b.json'"},
        {{"check", "a.json", "--max-waves", "six"}, "--max-waves: 'six'"},
        {{"check", "a.json", "--max-samples", "-1"}, "--max-samples: -1 is negative"},
        {{"check", "a.json", "--bounds", "5", "-5"}, "--bounds: 5 is above -5"},
        {{"code"}, "code needs a FILE"},
        {{"decode", "-o", "out.json"}, "decode needs at least one CODE"},
        {{"daily"}, "daily needs at least one DATE"},
        {{"daily", "2027-02-29"}, "daily: '2027-02-29' is no date YYYY-MM-DD"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, kExitUsage) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: "), std::string::npos);
    }
}

TEST_F(LevelsToolTest, RefusedGenerationNamesTheLevelAndTheReason) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"generate", "--sections", "4", "--waves", "2", "--answers", "1", "--range", "-4", "4",
          "--values", "0", "1", "--seed", "1"},
         "level 0: The target range [0, 1)"},
        {{"generate", "--sections", "40", "--waves", "2", "--answers", "1", "--range", "-4", "4",
          "--values", "-1", "1", "--seed", "1"},
         "level 0: A target of 40 sections without a zero sample from [-1, 1) takes about "
         "1.1e+12 draws"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, kExitFailed);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Levels that add up but that the puzzle scene cannot play: targets beyond the bounds its sum
// is clamped to, as generate writes them for --values 6 10, or more sections than it draws.
TEST_F(LevelsToolTest, CheckRefusesLevelsThePuzzleSceneCannotPlay) {
    const std::string unsolvable = File("unsolvable.json");
    ASSERT_EQ(
        RunTool({"generate", "--sections", "4", "--waves", "2", "--answers", "1", "--range", "-9",
                 "9", "--values", "6", "10", "--count", "2", "--seed", "1", "-o", unsolvable})
            .status,
        kExitOk);
    const ToolRun check = RunTool({"check", unsolvable});
    EXPECT_EQ(check.status, kExitFailed);
    EXPECT_EQ(Lines(check.out, "the bounds the sum is clamped to"), 2u) << check.out;
    EXPECT_EQ(Lines(check.out, "level 1: the answer has samples outside -5 to 5"), 1u) << check.out;
    EXPECT_EQ(RunTool({"check", unsolvable, "--bounds", "-10", "10"}).status, kExitOk);

    const std::string wide = File("wide.json");
    ASSERT_EQ(RunTool({"generate", "--sections", "33", "--waves", "2", "--answers", "1", "--range",
                       "-4", "4", "--values", "1", "4", "--seed", "1", "-o", wide})
                  .status,
              kExitOk);
    const ToolRun wideCheck = RunTool({"check", wide});
    EXPECT_EQ(wideCheck.status, kExitFailed);
    EXPECT_NE(wideCheck.out.find("level 0: the answer has 33 samples, more than the 32"),
              std::string::npos)
        << wideCheck.out;
    EXPECT_EQ(RunTool({"check", wide, "--max-samples", "33"}).status, kExitOk);
}

TEST_F(LevelsToolTest, CodesCarryLevelsOverAndBack) {
    const std::string levels = File("levels.json");
    ASSERT_EQ(RunTool(Generate({"--count", "3", "--seed", "7", "-o", levels})).status, kExitOk);
    const ToolRun code = RunTool({"code", levels});
    ASSERT_EQ(code.status, kExitOk) << code.err;
    std::vector<std::string> decode{"decode"};
    std::istringstream lines(code.out);
    for (std::string line; std::getline(lines, line);) {
        decode.push_back(line);
    }
    ASSERT_EQ(decode.size(), 4u) << code.out;
    const std::string again = File("again.json");
    decode.insert(decode.end(), {"-o", again});
    const ToolRun run = RunTool(decode);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(ReadBytes(again), ReadBytes(levels));

    // The second code mistyped.
    decode[2][3] = decode[2][3] == 'x' ? 'y' : 'x';
    const ToolRun mistyped = RunTool(decode);
    EXPECT_EQ(mistyped.status, kExitFailed);
    EXPECT_NE(mistyped.err.find("code 2: level code: "), std::string::npos) << mistyped.err;

    const std::string broken = File("broken.json", R"({"levels": [{"waves": [{"_values": [1]}],
        "answer": {"_values": [2]}, "answerWavesAmount": 1, "answerIDs": [0]}]})");
    const ToolRun refused = RunTool({"code", broken});
    EXPECT_EQ(refused.status, kExitFailed);
    EXPECT_NE(refused.err.find(broken + ": level 0: No code for a level where the waves at"),
              std::string::npos)
        << refused.err;
}

}  // namespace
