// zarvello-levels, run through its entry point with captured streams.

#include "levels_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/waves_level_parser.h"
#include "temp_dir.h"

namespace {

// Outcome of one in-process run: the tool's return value, which tests compare with the kExit
// constants, and copies of the text it sent to each stream. Keeping the two streams apart lets a
// test say where a message went, not merely that it was printed.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// The first argument is the command itself, with no program name before it, so an empty vector
// stands for a command line with nothing on it. Each call has its own two streams, so output never
// carries over from one run to the next.
ToolRun RunTool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunLevelsTool(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Builds a complete generate command line: 5 sections, 4 waves of which 2 are answers, wave values
// from -3 to 3 and target values from -4 up to 5. The extra arguments go after these, so passing
// an option already given here does not override it but makes the tool report it as given twice;
// the bad command line test uses that with --sections. To change the shape, use the shape helper
// of the later test instead.
std::vector<std::string> Generate(std::vector<std::string> extra) {
    std::vector<std::string> arguments{"generate",  "--sections", "5",       "--waves", "4",
                                       "--answers", "2",          "--range", "-3",      "3",
                                       "--values",  "-4",         "5"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

// Counts the lines that hold the text, not its occurrences: a line with two matches adds one. A
// last line without a newline still counts, and empty text gives 0.
std::size_t Lines(const std::string& text, const std::string& containing) {
    std::istringstream lines(text);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        // The comparison is a bool, which adds 1 for a match and 0 otherwise.
        count += line.find(containing) != std::string::npos;
    }
    return count;
}

class LevelsToolTest : public testing::Test {
  protected:
    // Gives a path inside the test's directory and creates the file only when there is content. A
    // call with a name alone therefore leaves nothing on disk, which is what the tests want for
    // output targets, for links still to be created and for files that must be missing.
    std::string File(const std::string& name, const std::string& content = "") const {
        const auto path = directory_.Path() / name;
        if (!content.empty()) {
            WriteBytes(path, content);
        }
        return path.string();
    }

  private:
    // gtest builds a new fixture object for each test, so tests can use the same names, such as
    // first.json or merged.json, without meeting each other's files.
    TempDir directory_;
};

// Takes each search mode through generate and then check, and afterwards parses the file itself,
// so that the result does not rest on the tool's own verdict alone.
TEST_F(LevelsToolTest, GeneratedFilesPassTheCheck) {
    for (const std::string search : {"fast", "exhaustive", "compute"}) {
        SCOPED_TRACE(search);
        const std::string file = File("levels-" + search + ".json");
        const ToolRun generate =
            RunTool(Generate({"--count", "12", "--seed", "3", "--search", search, "-o", file}));
        ASSERT_EQ(generate.status, kExitOk) << generate.err;
        // With -o the levels go to the file, so standard output has to stay empty. Without it they
        // are printed there, which the seed tests rely on.
        EXPECT_EQ(generate.out, "");

        // The limit equals the --waves 4 that Generate asks for, so a level with even one wave
        // more would fail the check.
        const ToolRun check = RunTool({"check", file, "--max-waves", "4"});
        EXPECT_EQ(check.status, kExitOk) << check.out << check.err;
        EXPECT_EQ(check.out, file + ": all 12 levels are playable\n");

        std::ifstream input(file);
        const WavesLevels levels =
            WavesLevelParser::Parse(std::string(std::istreambuf_iterator<char>(input), {}), file);
        // An assertion rather than an expectation: with no levels the loop below would run zero
        // times and pass without looking at anything.
        ASSERT_EQ(levels.levels.size(), 12u);
        for (const WavesLevel& level : levels.levels) {
            // The three sizes come from Generate's fixed options: --waves 4, --answers 2 and
            // --sections 5.
            EXPECT_EQ(level.waves.size(), 4u);
            EXPECT_EQ(level.answerIDs.size(), 2u);
            EXPECT_EQ(level.answer.Length(), 5);
        }
    }
}

// Runs without -o, so the generated JSON is in out and can be compared byte for byte. The fast
// output is compared with the exhaustive one and that with the compute one, which ties all three
// together, while seed 43 shows that the seed does change the result.
TEST_F(LevelsToolTest, TheSeedFixesTheBytesWhicheverProcessorSearchRuns) {
    const ToolRun fast = RunTool(Generate({"--count", "5", "--seed", "42"}));
    const ToolRun exhaustive =
        RunTool(Generate({"--count", "5", "--seed", "42", "--search", "exhaustive"}));
    const ToolRun other = RunTool(Generate({"--count", "5", "--seed", "43"}));
    // The compute search picks the same.
    const ToolRun compute =
        RunTool(Generate({"--count", "5", "--seed", "42", "--search", "compute"}));
    EXPECT_EQ(compute.out, exhaustive.out);
    ASSERT_EQ(fast.status, kExitOk) << fast.err;
    EXPECT_EQ(fast.out, exhaustive.out);
    EXPECT_NE(fast.out, other.out);
    // One answer wave of two values: two combinations.
    for (const std::string search : {"fast", "compute"}) {
        // The high end of --values is exclusive, so 1 3 asks for target samples of 1 or 2, and a
        // single answer wave with values from 1 to 2 can reach both. The smallest useful shape
        // thus has to work in the search modes that do not simply walk through everything.
        const ToolRun tiny =
            RunTool({"generate", "--sections", "4", "--waves", "2", "--answers", "1", "--range",
                     "1", "2", "--values", "1", "3", "--seed", "5", "--search", search});
        EXPECT_EQ(tiny.status, kExitOk) << search << ": " << tiny.err;
    }
    EXPECT_EQ(fast.err, "") << "a short batch with a seed is quiet";

    // No --seed is given, so the tool picks one. The line goes to standard error because standard
    // output carries the levels.
    const ToolRun unseeded = RunTool(Generate({}));
    EXPECT_EQ(Lines(unseeded.err, "seed "), 1u) << "the seed of an unseeded run is reported";
}

// Thirty levels give ten progress lines, and the closing "30 of 30 levels" is one of those ten,
// since it matches the first pattern as well. The five levels of the seed test stay silent, so the
// reporting depends on the size of the batch.
TEST_F(LevelsToolTest, LongBatchesReportProgress) {
    const ToolRun run = RunTool(Generate({"--count", "30", "--seed", "1"}));
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(Lines(run.err, " of 30 levels"), 10u);
    EXPECT_EQ(Lines(run.err, "30 of 30 levels"), 1u);
}

// Puts two broken levels between good ones, in the order good, wrongSum, good, badPosition, so the
// messages must name levels 1 and 3, counted from 0. In wrongSum both waves are answers and add up
// to 1+3=4 and 2-1=1, but the answer says 4 and 2. In badPosition the answer is at position 3
// while the only wave is at position 0.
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
    // The colon in the pattern matters. Level 2 has the same content as level 0, and a repeat
    // warning reads "level 2 is the same as level 0", which must not be taken for a violation.
    EXPECT_EQ(Lines(check.out, "level 0: "), 0u);
    EXPECT_EQ(Lines(check.out, "level 1: "), 1u) << check.out;
    EXPECT_EQ(Lines(check.out, "level 2: "), 0u);
    EXPECT_EQ(Lines(check.out, "level 3: "), 1u) << check.out;
    // The violations are read from standard output, but the closing count is an error message on
    // standard error.
    EXPECT_NE(check.err.find("2 of 4 levels are broken"), std::string::npos) << check.err;
}

// Builds the expected pack by hand from the two inputs and compares it with what merge wrote. The
// different seeds and counts, 2 and 3, make a swapped order or a lost level visible.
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
    // The loop walks a member of the temporary that read returns. Binding the range to a data
    // member keeps the whole temporary alive until the loop ends; a function call returning a
    // reference in its place would not do so in language versions before C++23.
    for (WavesLevel& level : read(second).levels) {
        expected.levels.push_back(level);
    }
    // Both sides pass through the parser and ToJson, so only the content and the order of the
    // levels count here, not the layout of the merged file.
    EXPECT_EQ(WavesLevelParser::ToJson(read(merged)), WavesLevelParser::ToJson(expected));

    // A missing input is a failure of the work, with kExitFailed, whereas a merge with no input at
    // all is a mistake on the command line, with kExitUsage.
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
    // Nothing reads from this pipe. Opening a named pipe for writing waits for a reader, so a tool
    // that opened the target before looking at its type would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string directory = File("directory");
    std::filesystem::create_directory(directory);
    const std::string linkToPipe = File("link-to-pipe");
    // The link itself looks harmless; the tool has to judge what it leads to. The expected message
    // names both the link and the kind of file behind it.
    std::filesystem::create_symlink(pipe, linkToPipe);

    // Each entry is a command line that is complete except for its output, which the loop appends.
    // The first element is the command's name and also serves for the trace and for the names of
    // the target and the link.
    const std::vector<std::vector<std::string>> commands{
        Generate({"--seed", "1"}), {"endless"}, {"merge", source}};
    // Pairs a target with a part of the message it must cause. The pipe and directory paths differ
    // from run to run, so those messages are put together from the paths.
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
        // The target starts with content that is no level file, so passing the check below shows
        // that it was really replaced. The mode 0640 is set explicitly, which lets the last line
        // of the loop tell a kept mode from one a newly created file would get.
        const std::string target = File(command.front() + "-target.json", "old");
        std::filesystem::permissions(target, std::filesystem::perms(0640));
        // File is called without content here because create_symlink fails when something already
        // exists under the name.
        const std::string link = File(command.front() + "-link.json");
        std::filesystem::create_symlink(target, link);
        std::vector<std::string> arguments = command;
        arguments.insert(arguments.end(), {"-o", link});
        ASSERT_EQ(RunTool(arguments).status, kExitOk);
        // Renaming a finished file over the link would leave a regular file in its place, and the
        // old target would stay unchanged. This line and the check of the target rule that out
        // together.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(RunTool({"check", target}).status, kExitOk);
        EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
    }
    // After all the refused runs the pipe is still a pipe, so none of them put a regular file in
    // its place.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

// Writes the options of Generate a second time with equals signs and expects the same bytes for
// the same seed. An option with two values takes the first one after the sign and the second from
// the next argument, so --range=-3 3 means -3 to 3.
TEST_F(LevelsToolTest, OptionsTakeTheirValueAfterAnEqualsSign) {
    const ToolRun spaced = RunTool(Generate({"--count", "3", "--seed", "7"}));
    const ToolRun joined =
        RunTool({"generate", "--sections=5", "--waves=4", "--answers=2", "--range=-3", "3",
                 "--values=-4", "5", "--count=3", "--seed=7"});
    ASSERT_EQ(joined.status, kExitOk) << joined.err;
    EXPECT_EQ(joined.out, spaced.out);
}

// Asks for help in each of several ways and compares only the start of the text, so the rest of a
// usage text can change freely. The case with --sections 5 and -h lacks other required options:
// help has to win over the complaint about them.
TEST_F(LevelsToolTest, HelpAndVersionGoToStandardOutput) {
    const struct {
        std::vector<std::string> arguments;
        const char* first;
    } cases[] = {
        {{"--help"}, "usage: zarvello-levels COMMAND [OPTIONS]\n"},
        {{"generate", "--help"}, "usage: zarvello-levels generate --sections N"},
        {{"generate", "--sections", "5", "-h"}, "usage: zarvello-levels generate --sections N"},
        {{"check", "--help"}, "usage: zarvello-levels check FILE"},
        {{"solve", "--help"}, "usage: zarvello-levels solve FILE"},
        {{"endless", "--help"}, "usage: zarvello-levels endless"},
        {{"merge", "--help"}, "usage: zarvello-levels merge FILE..."},
        {{"code", "--help"}, "usage: zarvello-levels code FILE"},
        {{"decode", "--help"}, "usage: zarvello-levels decode CODE..."},
        {{"daily", "--help"}, "usage: zarvello-levels daily YYYY-MM-DD..."},
        {{"--version"}, "zarvello-levels " ZARVELLO_VERSION "\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, kExitOk) << c.first;
        EXPECT_TRUE(run.out.starts_with(c.first)) << run.out;
        EXPECT_EQ(run.err, "");
    }
    // A refused command line shows the usage of its own command.
    const ToolRun refused = RunTool({"check"});
    // The error output has to show the usage of check and must not contain that of generate, so a
    // tool that printed one common text for all commands would fail here.
    EXPECT_NE(refused.err.find("usage: zarvello-levels check FILE"), std::string::npos);
    EXPECT_EQ(refused.err.find("generate --sections"), std::string::npos) << refused.err;
}

// Level b differs from a in one sample, -2 in place of -1, and must count as a level of its own.
// aAgain has its keys in another order and writes 1 as 1.0. In the order a, b, aAgain, b, level 2
// therefore repeats level 0 and level 3 repeats level 1.
TEST_F(LevelsToolTest, CheckWarnsOfRepeatedLevels) {
    const std::string a = R"({"waves": [{"_values": [1, 2]}, {"_values": [3, -1]}],
        "answer": {"_values": [1, 2]}, "answerWavesAmount": 1, "answerIDs": [0]})";
    const std::string b = R"({"waves": [{"_values": [1, 2]}, {"_values": [3, -2]}],
        "answer": {"_values": [1, 2]}, "answerWavesAmount": 1, "answerIDs": [0]})";
    // The same level written another way is the same level.
    const std::string aAgain = R"({"answerIDs": [0], "answerWavesAmount": 1,
        "answer": {"_values": [1.0, 2]}, "waves": [{"_values": [1, 2]}, {"_values": [3, -1]}]})";
    const std::string file =
        File("repeats.json", "{\"levels\": [" + a + "," + b + "," + aAgain + "," + b + "]}");
    const ToolRun check = RunTool({"check", file});
    // Repeats are warnings only: the exit status stays that of a good file, and the summary still
    // calls all four levels playable.
    EXPECT_EQ(check.status, kExitOk);
    EXPECT_EQ(check.out,
              "warning: level 2 is the same as level 0\n"
              "warning: level 3 is the same as level 1\n" +
                  file + ": all 4 levels are playable; 2 repeat an earlier one\n");
}

// Covers the keys that merge has to carry along though they are not part of a puzzle: note on a
// level, name and author on the pack. Both inputs give the same name, so it is no conflict, and
// author comes from the second file alone.
TEST_F(LevelsToolTest, MergeKeepsPackAndLevelKeysAndRefusesBrokenLevels) {
    const std::string level = R"({"waves": [{"_values": [1, 2]}], "answer": {"_values": [1, 2]},
        "answerWavesAmount": 1, "answerIDs": [0]})";
    const std::string noted = R"({"waves": [{"_values": [2, 2]}], "answer": {"_values": [2, 2]},
        "answerWavesAmount": 1, "answerIDs": [0], "note": {"by": "Ala", "tries": [1, 2]}})";
    const std::string broken = R"({"waves": [{"_values": [1, 2]}], "answer": {"_values": [2, 2]},
        "answerWavesAmount": 1, "answerIDs": [0]})";
    const std::string first =
        File("first.json", R"({"name": "Spring", "levels": [)" + level + "," + noted + "]}");
    const std::string second =
        File("second.json", R"({"levels": [)" + level + R"(], "name": "Spring", "author": "Ola"})");
    const std::string merged = File("merged.json");

    ASSERT_EQ(RunTool({"merge", first, second, "-o", merged}).status, kExitOk);
    std::ifstream input(merged);
    const std::string text(std::istreambuf_iterator<char>(input), {});
    // The level's extra key follows its known ones, and its nested value is written on one line
    // without spaces.
    EXPECT_NE(
        text.find("      \"answerIDs\": [0],\n      \"note\": {\"by\":\"Ala\",\"tries\":[1,2]}\n"),
        std::string::npos)
        << text;
    // The pack's own keys come after the levels, with author before name, although the inputs put
    // name first.
    EXPECT_TRUE(text.ends_with("  ],\n  \"author\": \"Ola\",\n  \"name\": \"Spring\"\n}\n"))
        << text;
    // Without -o the result goes to standard output, where it is compared with the merged file
    // byte for byte. This fixes the layout: reading and writing a pack again must not change it.
    const ToolRun again = RunTool({"merge", merged});
    EXPECT_EQ(again.out, text) << "a merged file merges to itself";
    EXPECT_EQ(RunTool({"check", merged}).status, kExitOk);

    // Two reasons to refuse: the second level of broken.json has the wave 1, 2 but the answer 2,
    // 2, and autumn.json gives the pack a name other than the Spring of the first file.
    const struct {
        std::string file;
        const char* message;
    } refused[] = {
        {File("broken.json", "{\"levels\": [" + level + "," + broken + "]}"),
         "broken.json: level 1: "},
        {File("autumn.json", R"({"name": "Autumn", "levels": []})"),
         "autumn.json gives the key 'name' as \"Autumn\", "},
    };
    for (const auto& r : refused) {
        // Written anew for each case, so each one starts with a target that already has content.
        // As the first input is good both times, the unchanged text shows that not even its levels
        // were written.
        const std::string out = File("refused.json", "untouched");
        const ToolRun run = RunTool({"merge", first, r.file, "-o", out});
        EXPECT_EQ(run.status, kExitFailed);
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing is merged"), std::string::npos) << run.err;
        std::ifstream kept(out);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "untouched");
    }
}

// Covers three ways for reading to fail: JSON that breaks off, whose message speaks of a line, a
// value of the wrong type, named by its path in the document, and a file that does not exist. The
// empty content of the last case makes File create nothing.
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
        // The command line itself is fine here, so the status is kExitFailed and not kExitUsage.
        EXPECT_EQ(check.status, kExitFailed);
        EXPECT_NE(check.err.find(file), std::string::npos) << check.err;
        EXPECT_NE(check.err.find(c.message), std::string::npos) << check.err;
    }
}

// Each case is refused as a usage error, and the message has to contain the offending part. The
// check cases name a.json, which is not created: the arguments are judged before the file is
// opened, as a missing file would give kExitFailed.
TEST_F(LevelsToolTest, BadCommandLinesNameTheBadPart) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Some cases sit just past a limit: 50001 levels against 50000, and seed 4294967296, which is
    // 2 to the power 32 and one more than a 32-bit seed holds. From --first 2147483000, a thousand
    // levels would reach 2147483999, beyond the largest 32-bit signed number, 2147483647. 2027 is
    // no leap year, so it has no 29 February.
    const Case cases[] = {
        {{}, "a command is needed"},
        {{"make"}, "unknown command 'make'"},
        {{"generate", "--sections", "5"}, "generate needs --answers"},
        {Generate({"--count", "many"}), "--count: 'many' is not a whole number"},
        {Generate({"--count", "-2"}), "--count: -2 is outside 1 to 50000"},
        {Generate({"--count", "0"}), "--count: 0 is outside 1 to 50000"},
        {Generate({"--count", "50001"}), "--count: 50001 is outside 1 to 50000"},
        {Generate({"--seed", "-1"}), "--seed: -1 is outside 0 to 4294967295"},
        {Generate({"--seed", "4294967296"}), "--seed: 4294967296 is outside"},
        {Generate({"--search", "gpu"}), "--search: 'gpu'"},
        {Generate({"--sections", "6"}), "--sections is given twice"},
        {Generate({"--colour"}), "unknown option '--colour'"},
        {Generate({"-o"}), "-o needs 1 value"},
        {Generate({"extra"}), "no argument 'extra'"},
        {{"generate", "--range", "-4", "four"}, "--range: 'four' is not a number"},
        {{"check"}, "check needs a FILE"},
        {{"check", "a.json", "b.json"}, "not also 'b.json'"},
        {{"check", "a.json", "--max-waves", "six"}, "--max-waves: 'six'"},
        {{"check", "a.json", "--max-samples", "-1"}, "--max-samples: -1 is outside 1 to 64"},
        {{"check", "a.json", "--max-waves", "17"}, "--max-waves: 17 is outside 1 to 16"},
        {{"check", "a.json", "--bounds=-1e9", "5"}, "--bounds: -1e9 is outside"},
        {{"generate", "--sections", "5"},
         "generate needs --answers, --range, --values and --waves"},
        {Generate({"--unique=yes"}), "--unique takes no value"},
        {{"endless", "--count", "0"}, "--count: 0 is outside 1 to 50000"},
        {{"endless", "--first", "2147483000", "--count", "1000"}, "go past the last endless level"},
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

// Shapes no playable level has are refused before a seed is drawn, each naming its option.
TEST_F(LevelsToolTest, GenerateRefusesShapesBeyondThePuzzleSceneUpFront) {
    // Makes a generate command line from a valid default shape with some options replaced. The
    // changes come as one flat list, an option name followed by its values, so "--range", "4",
    // "-4" replaces both ends of the range. Unlike with Generate, an option can never end up given
    // twice.
    const auto shape = [](std::vector<std::string> changed) {
        std::map<std::string, std::vector<std::string>> options{
            {"--sections", {"4"}},    {"--waves", {"4"}},        {"--answers", {"2"}},
            {"--range", {"-4", "4"}}, {"--values", {"-4", "4"}},
        };
        for (std::size_t i = 0; i < changed.size();) {
            const std::string name = changed[i++];
            // Drops the default values, or creates an empty entry for an option that has none,
            // such as --count.
            options[name].clear();
            // Only two dashes begin a new option, so negative numbers stay values. A short -o is
            // collected as a value of the option before it too; that works because values are
            // written out in their order, so "--seed", "1", "-o", file comes out unchanged.
            while (i < changed.size() && !changed[i].starts_with("--")) {
                options[name].push_back(changed[i++]);
            }
        }
        std::vector<std::string> arguments{"generate"};
        // The map hands out the options sorted by name, whatever order the changes came in.
        for (const auto& [name, values] : options) {
            arguments.push_back(name);
            arguments.insert(arguments.end(), values.begin(), values.end());
        }
        return arguments;
    };
    // Some refusals need arithmetic. Two answers from -1 to 1 add up to at least -2, so a target
    // of -4 is out of reach. With one answer from 0.5 to 2.5 the target 1 lies inside the range,
    // yet no value meets it. For the exhaustive search, six answers of 11 possible values give
    // 1771561 combinations, which times 32 sections and 1000 levels is about 5.67e+10.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {shape({"--waves", "7"}), "--waves: 7 is outside 1 to 6"},
        {shape({"--waves", "0"}), "--waves: 0 is outside 1 to 6"},
        {shape({"--waves", "2147483647"}), "--waves: 2147483647 is outside 1 to 6"},
        {shape({"--sections", "40"}), "--sections: 40 is outside 1 to 32"},
        {shape({"--sections", "0"}), "--sections: 0 is outside 1 to 32"},
        {shape({"--answers", "0"}), "--answers: 0 is outside 1 to 6"},
        {shape({"--answers", "5"}), "--answers 5 is more than the --waves 4"},
        {shape({"--range", "4", "-4"}), "--range 4 -4: the low end is above the high end"},
        {shape({"--range", "-9", "9"}), "--range: -9 is outside -5 to 5"},
        {shape({"--values", "-9", "9"}), "--values: -9 is outside -5 to 5"},
        {shape({"--values", "6", "10"}), "--values: 6 is outside -5 to 5"},
        {shape({"--values", "3", "3"}), "--values 3 3: the low end is not below the high end"},
        {shape({"--values", "0", "1"}), "--values 0 1: The target range [0, 1)"},
        {shape({"--sections", "32", "--values", "-1", "1"}),
         "--values -1 1: A target of 32 sections without a zero sample from [-1, 1) takes"},
        {shape({"--range", "-1", "1", "--values", "-4", "4"}),
         "no 2 answer values of --range -1 1 sum to -4, a target sample of --values -4 4"},
        {shape({"--answers", "1", "--range", "0.5", "2.5", "--values", "1", "4"}),
         "no 1 answer values of --range 0.5 2.5 sum to 1"},
        {shape({"--answers", "6", "--waves", "6", "--sections", "32", "--range", "-5", "5",
                "--count", "1000", "--search", "exhaustive"}),
         "--search exhaustive would look at 5.67e+10 combinations, more than the 1e+10 allowed"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, kExitUsage) << c.message;
        // Nothing may reach standard output, where a caller would expect the generated levels.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("zarvello-levels: seed "), std::string::npos);
    }
    // The same shapes at their limits are generated, and pass the check.
    const std::string file = File("limits.json");
    // Each size is at the largest value that the messages above allow. The 6 in --values is
    // accepted although samples end at 5, because the high end is exclusive.
    const ToolRun limits =
        RunTool(shape({"--sections", "32", "--waves", "6", "--answers", "6", "--range", "-5", "5",
                       "--values", "-5", "6", "--count", "20", "--seed", "1", "-o", file}));
    ASSERT_EQ(limits.status, kExitOk) << limits.err;
    EXPECT_EQ(RunTool({"check", file}).out, file + ": all 20 levels are playable\n");
}

// Levels that add up but that the puzzle scene cannot play: targets beyond the bounds its sum
// is clamped to, or more sections than it draws.
TEST_F(LevelsToolTest, CheckRefusesLevelsThePuzzleSceneCannotPlay) {
    // In both levels the first wave equals the answer, so the sums are right and only the size of
    // the samples is wrong. Level 0 exceeds the limit with both of its samples, level 1 only with
    // its 9.
    const std::string beyond = File("beyond.json", R"({"levels": [
        {"waves": [{"_values": [6, 7]}, {"_values": [1, 1]}], "answer": {"_values": [6, 7]},
         "answerWavesAmount": 1, "answerIDs": [0]},
        {"waves": [{"_values": [1, 9]}, {"_values": [1, 1]}], "answer": {"_values": [1, 9]},
         "answerWavesAmount": 1, "answerIDs": [0]}]})");
    const ToolRun check = RunTool({"check", beyond});
    EXPECT_EQ(check.status, kExitFailed);
    EXPECT_EQ(Lines(check.out, "the bounds the sum is clamped to"), 2u) << check.out;
    EXPECT_EQ(Lines(check.out, "level 1: the answer has samples outside -5 to 5"), 1u) << check.out;
    // The same file passes with wider bounds, since 6, 7 and 9 all lie within -10 to 10. So the
    // bounds are the only objection.
    EXPECT_EQ(RunTool({"check", beyond, "--bounds", "-10", "10"}).status, kExitOk);

    // Starts with one sample and adds 32, which makes 33, one more than the default limit.
    std::string samples = "1";
    for (int i = 1; i < 33; ++i) {
        samples += ", 1";
    }
    const std::string wide =
        File("wide.json", R"({"levels": [{"waves": [{"_values": [)" + samples +
                              R"(]}], "answer": {"_values": [)" + samples +
                              R"(]}, "answerWavesAmount": 1, "answerIDs": [0]}]})");
    const ToolRun wideCheck = RunTool({"check", wide});
    EXPECT_EQ(wideCheck.status, kExitFailed);
    EXPECT_NE(wideCheck.out.find("level 0: the answer has 33 samples, more than the 32"),
              std::string::npos)
        << wideCheck.out;
    // Raising the limit by exactly one is enough, so a count equal to the limit is allowed.
    EXPECT_EQ(RunTool({"check", wide, "--max-samples", "33"}).status, kExitOk);
}

// Turns generated levels into codes and back and expects the very same file. The code command
// prints one code per line, and these lines become the arguments of decode.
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
    // The command name and three codes make four arguments. The output option is added only after
    // this count.
    ASSERT_EQ(decode.size(), 4u) << code.out;
    const std::string again = File("again.json");
    decode.insert(decode.end(), {"-o", again});
    const ToolRun run = RunTool(decode);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    // Comparing bytes, not parsed levels, also shows that decode writes a file in the same layout
    // as generate.
    EXPECT_EQ(ReadBytes(again), ReadBytes(levels));

    // The second code mistyped.
    decode[2][3] = decode[2][3] == 'x' ? 'y' : 'x';
    // Index 0 holds the command name, so decode[2] is the second code. The replacement is y where
    // an x stood and x otherwise, which makes sure that the character really changes. The message
    // counts codes from 1, while levels are counted from 0.
    const ToolRun mistyped = RunTool(decode);
    EXPECT_EQ(mistyped.status, kExitFailed);
    EXPECT_NE(mistyped.err.find("code 2: level code: "), std::string::npos) << mistyped.err;

    // The only wave is 1 and the answer 2, so the level does not add up. The code command refuses
    // it and names the file and the level.
    const std::string broken = File("broken.json", R"({"levels": [{"waves": [{"_values": [1]}],
        "answer": {"_values": [2]}, "answerWavesAmount": 1, "answerIDs": [0]}]})");
    const ToolRun refused = RunTool({"code", broken});
    EXPECT_EQ(refused.status, kExitFailed);
    EXPECT_NE(refused.err.find(broken + ": level 0: No code for a level where the waves at"),
              std::string::npos)
        << refused.err;
}

}  // namespace
