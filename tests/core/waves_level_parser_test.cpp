/*
 * Checks WavesLevelParser in both directions: Parse from JSON text to levels, and ToJson back to
 * text. Most reading tests start from one valid document, change it in a single place and compare
 * either the parsed level or the text of the FormatError, which must name the JSON path of the
 * fault. The writing tests pin the exact layout and number spelling, and one of them sends levels
 * through ToJson and Parse and requires identical bits. Samples are compared as bit patterns where
 * plain float equality would be too weak.
 */
#include "core/waves_level_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/json_document.h"
#include "platform/errors.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using Json = nlohmann::ordered_json;

// Two 3-sample candidates of which the first is the answer.
Json ExampleDocument() {
    return Json::parse(R"({"levels": [{
        "waves": [{"_values": [1, -2, 3]}, {"_values": [0, 1, 1]}],
        "answer": {"_values": [1, -2, 3]},
        "answerWavesAmount": 1,
        "answerIDs": [0]}]})");
}

// The same level as ExampleDocument, as a value. The two must be changed together, since tests
// compare the parsed document with this one.
WavesLevel ExampleLevel() {
    return {.waves = {Wave{1, -2, 3}, Wave{0, 1, 1}},
            .answer = Wave{1, -2, 3},
            .answerWavesAmount = 1,
            .answerIDs = {0}};
}

// The message of the FormatError that Parse throws, or a marker when it accepts the text.
std::string ParseFailure(std::string_view text) {
    // Only FormatError is caught. Any other exception type leaves this function and fails the
    // calling test, so the refusal tests also pin the type of the error.
    try {
        WavesLevelParser::Parse(text, "levels.json");
    } catch (const platform::FormatError& error) {
        return error.what();
    }
    return "<accepted>";
}

// Float equality treats -0.0 and 0 as the same; their bit patterns differ, so a lost sign shows up
// here.
std::vector<std::uint32_t> Bits(const Wave& wave) {
    std::vector<std::uint32_t> bits;
    for (const float sample : wave.Points()) {
        bits.push_back(std::bit_cast<std::uint32_t>(sample));
    }
    return bits;
}

void ExpectSameBits(const WavesLevels& actual, const WavesLevels& expected) {
    // The size checks are fatal because the loops index both sides by the size of actual. A fatal
    // failure leaves only this helper; the calling test goes on.
    ASSERT_EQ(actual.levels.size(), expected.levels.size());
    for (std::size_t i = 0; i < actual.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const WavesLevel& a = actual.levels[i];
        const WavesLevel& e = expected.levels[i];
        ASSERT_EQ(a.waves.size(), e.waves.size());
        for (std::size_t w = 0; w < a.waves.size(); ++w) {
            EXPECT_EQ(Bits(a.waves[w]), Bits(e.waves[w])) << "wave " << w;
        }
        EXPECT_EQ(Bits(a.answer), Bits(e.answer));
        EXPECT_EQ(a.answerWavesAmount, e.answerWavesAmount);
        EXPECT_EQ(a.answerIDs, e.answerIDs);
    }
}

TEST(WavesLevelParserRead, ReadsTheExampleLevel) {
    const WavesLevels read = WavesLevelParser::Parse(ExampleDocument().dump(), "levels.json");
    ASSERT_EQ(read.levels.size(), 1u);
    const WavesLevel& level = read.levels[0];
    ASSERT_EQ(level.waves.size(), 2u);
    EXPECT_EQ(level.waves[1].Points(), std::vector<float>({0, 1, 1}));
    EXPECT_TRUE(level.answer.Equals(level.waves[0]));
    EXPECT_EQ(level.answerWavesAmount, 1);
    EXPECT_EQ(level.answerIDs, std::vector<std::int32_t>({0}));
}

// The extra keys sit at the root, in a level and in a wave object. The last one holds nested
// arrays, an object and null, so a whole subtree has to be skipped without disturbing the values
// around it.
TEST(WavesLevelParserRead, IgnoresUnknownKeys) {
    Json document = ExampleDocument();
    document["version"] = 2;
    document["levels"][0]["name"] = "first";
    document["levels"][0]["answer"]["extra"] = Json::parse(R"({"deep": [1, {"a": null}]})");
    ExpectSameBits(WavesLevelParser::Parse(document.dump(), "levels.json"), {{ExampleLevel()}});
}

// The IDs read here name no wave of the two-wave level, and the amount is negative: the parser
// checks that the integers fit, not that they make sense for the level.
TEST(WavesLevelParserRead, AcceptsTheEndsOf32BitIntegers) {
    Json document = ExampleDocument();
    document["levels"][0]["answerWavesAmount"] = std::numeric_limits<std::int32_t>::min();
    // A braced list becomes a JSON array here because its first element is a number; pairs that
    // start with a string would become an object.
    document["levels"][0]["answerIDs"] = {std::numeric_limits<std::int32_t>::max(), -1};
    // Copied out of the result, which lives only until the end of this statement.
    const WavesLevel level = WavesLevelParser::Parse(document.dump(), "levels.json").levels.at(0);
    EXPECT_EQ(level.answerWavesAmount, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(level.answerIDs,
              std::vector<std::int32_t>({std::numeric_limits<std::int32_t>::max(), -1}));
}

TEST(WavesLevelParserRead, ReadsEveryNumberFormAsTheNearestFloat) {
    // 16777217 is 2^24 + 1, halfway between two floats, and goes to the even one, 16777216. The
    // next two sit at the ends of the 64-bit integers: 2^64 - 1 rounds up to 2^64, and -2^63 is
    // exact. 1e-50 is below the smallest float and becomes 0 instead of being refused.
    const struct {
        const char* text;
        float sample;
    } cases[] = {
        {"1.5e2", 150},
        {"1E-2", 0.01f},
        {"-0.25", -0.25f},
        {"16777217", 16777216},
        {"18446744073709551615", 18446744073709551616.0f},
        {"-9223372036854775808", -9223372036854775808.0f},
        {"1e-50", 0},
        {"0.1000000000000000055511151231257827", 0.1f},
        {"7.038531e-26", 7.0385307e-26f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The number is spliced in as text, because a Json value would be written out in its own
        // spelling and the form under test would be lost.
        const std::string text =
            std::string(R"({"levels": [{"waves": [], "answer": {"_values": [)") + c.text +
            R"(]}, "answerWavesAmount": 0, "answerIDs": []}]})";
        const Wave answer = WavesLevelParser::Parse(text, "levels.json").levels.at(0).answer;
        EXPECT_EQ(Bits(answer), Bits(Wave{c.sample}));
    }
}

TEST(WavesLevelParserRead, RefusesBadDocumentsSayingWhatAndWhere) {
    // Each damage breaks a valid document in one place, and the message must give that place as a
    // path with indexes from 0. The pushed 3 becomes $.levels[1] because the good level stays at
    // 0. The amount 4294967296 is 2^32, whose low 32 bits are all zero, so a plain cast would
    // quietly read it as 0. 1e39 fits a double but exceeds the largest float, about 3.4e38.
    const struct {
        const char* name;
        std::function<void(Json&)> damage;
        const char* message;
    } cases[] = {
        {"root is an array", [](Json& d) { d = Json::array(); },
         "$: expected an object, found an array"},
        {"no levels", [](Json& d) { d.erase("levels"); }, "$: missing key 'levels'"},
        {"levels is an object", [](Json& d) { d["levels"] = Json::object(); },
         "$.levels: expected an array of levels, found an object"},
        {"level is a number", [](Json& d) { d["levels"].push_back(3); },
         "$.levels[1]: expected a level object, found a number"},
        {"no waves", [](Json& d) { d["levels"][0].erase("waves"); },
         "$.levels[0]: missing key 'waves'"},
        {"no answer", [](Json& d) { d["levels"][0].erase("answer"); },
         "$.levels[0]: missing key 'answer'"},
        {"no answerWavesAmount", [](Json& d) { d["levels"][0].erase("answerWavesAmount"); },
         "$.levels[0]: missing key 'answerWavesAmount'"},
        {"no answerIDs", [](Json& d) { d["levels"][0].erase("answerIDs"); },
         "$.levels[0]: missing key 'answerIDs'"},
        {"no _values", [](Json& d) { d["levels"][0]["waves"][1].erase("_values"); },
         "$.levels[0].waves[1]: missing key '_values'"},
        {"waves is a string", [](Json& d) { d["levels"][0]["waves"] = "x"; },
         "$.levels[0].waves: expected an array of waves, found a string"},
        {"answer is an array",
         [](Json& d) {
             // Two numbers in braces make the array [1, 2], not an object.
             d["levels"][0]["answer"] = {1, 2};
         },
         "$.levels[0].answer: expected a wave object, found an array"},
        {"_values is null", [](Json& d) { d["levels"][0]["answer"]["_values"] = nullptr; },
         "$.levels[0].answer._values: expected an array of numbers, found null"},
        {"sample is a string", [](Json& d) { d["levels"][0]["waves"][1]["_values"][2] = "1"; },
         "$.levels[0].waves[1]._values[2]: expected a number, found a string"},
        {"sample is beyond float", [](Json& d) { d["levels"][0]["answer"]["_values"][0] = 1e39; },
         "$.levels[0].answer._values[0]: 1e+39 is beyond the float range"},
        {"answerIDs is a string", [](Json& d) { d["levels"][0]["answerIDs"] = "0"; },
         "$.levels[0].answerIDs: expected an array of integers, found a string"},
        {"answer ID has a fraction", [](Json& d) { d["levels"][0]["answerIDs"][0] = 1.5; },
         "$.levels[0].answerIDs[0]: expected a 32-bit integer, found a number with a fraction"},
        {"answer ID is a boolean", [](Json& d) { d["levels"][0]["answerIDs"][0] = true; },
         "$.levels[0].answerIDs[0]: expected a 32-bit integer, found a boolean"},
        {"answer ID above 32 bits", [](Json& d) { d["levels"][0]["answerIDs"][0] = 2147483648u; },
         "$.levels[0].answerIDs[0]: 2147483648 does not fit in 32 bits"},
        {"answer ID below 32 bits", [](Json& d) { d["levels"][0]["answerIDs"][0] = -2147483649; },
         "$.levels[0].answerIDs[0]: -2147483649 does not fit in 32 bits"},
        {"amount that would wrap to 0",
         [](Json& d) { d["levels"][0]["answerWavesAmount"] = 4294967296u; },
         "$.levels[0].answerWavesAmount: 4294967296 does not fit in 32 bits"},
        {"amount is null", [](Json& d) { d["levels"][0]["answerWavesAmount"] = nullptr; },
         "$.levels[0].answerWavesAmount: expected a 32-bit integer, found null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one damage does not carry over into the next.
        Json document = ExampleDocument();
        c.damage(document);
        EXPECT_THAT(ParseFailure(document.dump()), HasSubstr(c.message));
    }
}

TEST(WavesLevelParserRead, RefusesMalformedText) {
    // Columns count from 1 and point at the byte that cannot be accepted. The text {"levels": [ is
    // 12 bytes long, so its missing rest is reported at column 13, and the comment is refused at
    // its first slash, column 15. Duplicate keys are well-formed JSON, so they are reported by the
    // path of the object that holds them, not by line and column.
    const struct {
        // A std::string and not a char pointer, because one input is a single NUL byte, which a C
        // string would turn into empty text.
        std::string text;
        const char* message;
    } cases[] = {
        {"", "malformed JSON: parse error at line 1, column 1"},
        {R"({"levels": [)", "malformed JSON: parse error at line 1, column 13"},
        {"{\"levels\": []}\n x", "malformed JSON: parse error at line 2, column 2"},
        {R"({"levels": [] // note
         })",
         "malformed JSON: parse error at line 1, column 15"},
        {"{\"levels\": [], \"\xff\": 1}", "malformed JSON: parse error at line 1, column 17"},
        {R"({"levels": [], "x": 1e999})", "number overflow parsing '1e999' at byte 25"},
        {R"({"levels": [], "levels": []})", "$: duplicate key 'levels'"},
        {R"({"levels": [{"waves": [{"_values": [], "_values": [1]}]}]})",
         "$.levels[0].waves[0]: duplicate key '_values'"},
        {std::string(1, '\0'), "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THAT(ParseFailure(c.text), HasSubstr(c.message));
    }
}

// The policy every JSON file of the game shares (core/json_document.h), as a level file meets
// it: each refusal names the file and the place.
TEST(WavesLevelParserRead, FollowsTheSharedJsonPolicy) {
    // A value written as "<1e382>" is a placeholder string that the loop below turns into the bare
    // number 1e382. Such a number is refused even under a key the parser otherwise ignores. 1e39
    // fits a double, so it needs no placeholder; for an integer field it is refused for its
    // exponent before its size matters.
    const struct {
        const char* name;
        std::function<void(Json&)> damage;
        const char* message;
    } cases[] = {
        {"number beyond a double for an integer",
         [](Json& d) { d["levels"][0]["answerIDs"][0] = "<1e382>"; },
         "levels.json: $.levels[0].answerIDs[0]: number overflow parsing '1e382'"},
        {"number beyond a double for a sample",
         [](Json& d) { d["levels"][0]["waves"][1]["_values"][2] = "<1e382>"; },
         "levels.json: $.levels[0].waves[1]._values[2]: number overflow parsing '1e382'"},
        {"number beyond a double under an unknown key",
         [](Json& d) { d["levels"][0]["note"]["n"] = "<-1e382>"; },
         "levels.json: $.levels[0].note.n: number overflow parsing '-1e382'"},
        {"number beyond a float for an integer",
         [](Json& d) { d["levels"][0]["answerWavesAmount"] = 1e39; },
         "levels.json: $.levels[0].answerWavesAmount: expected a 32-bit integer, found a number "
         "with a fraction or exponent"},
        {"number beyond a float for a sample",
         [](Json& d) { d["levels"][0]["answer"]["_values"][1] = -1e39; },
         "levels.json: $.levels[0].answer._values[1]: -1e+39 is beyond the float range"},
        {"boolean for a sample", [](Json& d) { d["levels"][0]["answer"]["_values"][1] = false; },
         "levels.json: $.levels[0].answer._values[1]: expected a number, found a boolean"},
        {"object for an integer",
         [](Json& d) { d["levels"][0]["answerWavesAmount"] = Json::object(); },
         "levels.json: $.levels[0].answerWavesAmount: expected a 32-bit integer, found an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json document = ExampleDocument();
        c.damage(document);
        // Numbers no double holds cannot be built as a document, so they go in as text.
        std::string text = document.dump();
        // At most one placeholder occurs per case, so a single search is enough. "<1e382>" loses
        // its quotes and angle brackets and leaves 1e382.
        const auto quoted = text.find("\"<");
        if (quoted != std::string::npos) {
            text.replace(quoted, 2, "");
            // Searched only after the opening pair is gone; what it finds is the end of the same
            // placeholder.
            text.erase(text.find(">\""), 2);
        }
        EXPECT_THAT(ParseFailure(text), HasSubstr(c.message));
        // The JSON library starts its own messages with this tag, which must not show through in
        // the game's errors.
        EXPECT_THAT(ParseFailure(text), Not(HasSubstr("json.exception")));
    }
    EXPECT_THAT(ParseFailure(R"({"levels": [], "levels": []})"),
                HasSubstr("levels.json: $: duplicate key 'levels'"));
}

// Nesting is counted from the root object, which is level 1.
std::string NestedDocument(std::size_t arrays) {
    // The arrays sit inside the root object, so the document is arrays + 1 levels deep.
    return R"({"levels": [], "x": )" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
}

TEST(WavesLevelParserRead, RefusesNestingDeeperThanTheLimit) {
    // With the limit at 64, 63 arrays under the root reach exactly 64 levels and pass, and 64
    // arrays make 65 and fail. The million open brackets are never closed either, yet the depth
    // must be what gets reported, so the check has to act while the text is being read.
    const std::size_t limit = JsonDocument::kMaxNesting;
    EXPECT_EQ(ParseFailure(NestedDocument(limit - 1)), "<accepted>");
    EXPECT_THAT(ParseFailure(NestedDocument(limit)),
                HasSubstr("arrays and objects nest deeper than 64 levels"));
    EXPECT_THAT(ParseFailure(NestedDocument(limit)), HasSubstr("$.x[0][0]"));
    // Far deeper than any stack would take if it were built recursively.
    EXPECT_THAT(ParseFailure(std::string(1'000'000, '[')), HasSubstr("nest deeper"));
}

TEST(WavesLevelParserWrite, WritesTheDocumentedLayout) {
    // Wave(0) has an array with no samples and is written as []. That differs from Wave(), which
    // has no array and is refused on writing.
    const WavesLevel empty{.waves = {}, .answer = Wave(0), .answerWavesAmount = 0, .answerIDs = {}};
    // The whole text is compared, so indentation, key order, one wave per line and the final
    // newline are all part of the format.
    EXPECT_EQ(WavesLevelParser::ToJson({{ExampleLevel(), empty}}),
              R"({
  "levels": [
    {
      "waves": [
        {"_values": [1, -2, 3]},
        {"_values": [0, 1, 1]}
      ],
      "answer": {"_values": [1, -2, 3]},
      "answerWavesAmount": 1,
      "answerIDs": [0]
    },
    {
      "waves": [],
      "answer": {"_values": []},
      "answerWavesAmount": 0,
      "answerIDs": []
    }
  ]
}
)");
    EXPECT_EQ(WavesLevelParser::ToJson({}), "{\n  \"levels\": []\n}\n");
}

TEST(WavesLevelParserWrite, WritesWholeSamplesAsIntegersAndOthersShortest) {
    // Negative zero is the one whole value that keeps a decimal point, as an integer could not
    // carry its sign. Large values are written with all the digits of the stored float: the float
    // nearest to 1e20 is 100000002004087734272, so that is what appears.
    const struct {
        float sample;
        const char* text;
    } cases[] = {
        {3, "3"},
        {-2, "-2"},
        {0, "0"},
        {-0.0f, "-0.0"},
        {16777216, "16777216"},
        {4611686018427387904.0f, "4611686018427387904"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1e20f, "100000002004087734272"},
        {std::numeric_limits<float>::lowest(), "-340282346638528859811704183484516925440"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A default level is enough, since only the text of the answer is looked at.
        WavesLevel level;
        level.answer = Wave{c.sample};
        // The brackets on both sides pin the whole number; without the closing one, "3" would also
        // match "3.5".
        EXPECT_THAT(WavesLevelParser::ToJson({{level}}),
                    HasSubstr(std::string("\"answer\": {\"_values\": [") + c.text + "]}"));
    }
}

TEST(WavesLevelParserWrite, ReadsBackBitForBit) {
    using Limits = std::numeric_limits<float>;
    // The samples cover fractions without an exact binary form, negative zero, the largest,
    // lowest, smallest normal and smallest subnormal float, and both signs of 2^63. The waves
    // differ in length from each other and from the answer, and the amount does not match the IDs:
    // both directions must carry such levels unchanged.
    const WavesLevels levels{{
        ExampleLevel(),
        {.waves = {Wave{0.1f, -2.5f, 1e-5f, 7.0385307e-26f}, Wave{-0.0f, 0, 3, -2},
                   Wave{Limits::max(), Limits::lowest(), Limits::min(), Limits::denorm_min()},
                   Wave{9223372036854775808.0f, -9223372036854775808.0f, 1234567.5f, 0.3f},
                   Wave(0)},
         .answer = Wave{2.75f, -1.0f / 3.0f},
         .answerWavesAmount = -7,
         .answerIDs = {4, 0, std::numeric_limits<std::int32_t>::min()}},
    }};
    const std::string text = WavesLevelParser::ToJson(levels);
    const WavesLevels read = WavesLevelParser::Parse(text, "levels.json");
    ExpectSameBits(read, levels);
    // Writing the parsed levels again gives the same text, so loading and saving a file written by
    // ToJson does not alter it.
    EXPECT_EQ(WavesLevelParser::ToJson(read), text);
}

TEST(WavesLevelParserWrite, RefusesWhatJsonCannotHold) {
    WavesLevels levels{{ExampleLevel(), ExampleLevel()}};
    // The second level is the one spoiled, so the path in the message has to carry the right index
    // and not just 0.
    levels.levels[1].answer = Wave();
    try {
        WavesLevelParser::ToJson(levels);
        // Reached only if ToJson did not throw; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "a wave without an array was written";
    } catch (const platform::NullReferenceError& error) {
        EXPECT_THAT(error.what(), HasSubstr("$.levels[1].answer has no sample array"));
    }

    for (const float sample :
         {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(sample);
        // Puts a good level back, so that the bad sample is the only thing left to refuse. It also
        // drops the answer without an array from the first half.
        levels.levels[1] = ExampleLevel();
        levels.levels[1].waves[1] = Wave{0, 1, sample};
        try {
            WavesLevelParser::ToJson(levels);
            ADD_FAILURE() << "a non-finite sample was written";
        } catch (const platform::ArgumentError& error) {
            // The match stops before the value, so the spelling of NaN and infinity is left open.
            EXPECT_THAT(error.what(), HasSubstr("$.levels[1].waves[1]._values[2] is "));
        }
    }
}

}  // namespace
