/*
 * Parses JSON text into a document and reads typed values from it, reporting refusals as a
 * FormatError that names the file and the place. The tests follow a text through the parse, where
 * syntax, duplicate keys, number overflow and nesting are checked, and then through reads such as
 * Int32 or Items, which check type and range. A JsonValue knows its path from the root, written
 * like $.a[1], and the messages carry it. ParseStreaming takes a callback and hands it the items
 * of one array instead of storing them.
 */
#include "core/json_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// The message of the FormatError that `read` throws on the document of `text`, or a marker when
// it throws none.
std::string Failure(
    const std::string& text,
    const std::function<void(const JsonValue&)>& read = [](const JsonValue&) {}) {
    // Parsing and reading share one try block, so a refusal from either ends up as the returned
    // message. Exceptions of other types pass through and fail the test.
    try {
        const JsonDocument document = JsonDocument::Parse(text, "file.json");
        read(document.Root());
    } catch (const platform::FormatError& error) {
        return error.what();
    }
    return "<accepted>";
}

TEST(JsonDocument, RefusesTextNamingTheFileAndThePlace) {
    // Syntax errors are located by line and column, while duplicate keys and overflowing numbers
    // are located by path. In the sixth text the number ends at byte 15, counted from 1.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "file.json: malformed JSON: parse error at line 1, column 1"},
        {"{} []", "file.json: malformed JSON: parse error at line 1, column 4"},
        {"{\"a\": 1 /* note */}", "file.json: malformed JSON: parse error at line 1, column 9"},
        {R"({"a": {"b": 1, "b": 2}})", "file.json: $.a: duplicate key 'b'"},
        {R"([{"a": 1}, {"a": 1, "a": 1}])", "file.json: $[1]: duplicate key 'a'"},
        {R"({"a": [0, 1e382]})", "file.json: $.a[1]: number overflow parsing '1e382' at byte 15"},
        {R"({"a": {"b": -1e382}})", "file.json: $.a.b: number overflow parsing '-1e382'"},
        {"1e382", "file.json: $: number overflow parsing '1e382'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string failure = Failure(c.text);
        EXPECT_THAT(failure, HasSubstr(c.message));
        // The JSON library puts its own exception tag in front of its messages, and that tag must
        // not reach the reader.
        EXPECT_THAT(failure, Not(HasSubstr("json.exception")));
    }
}

// Nesting is counted from the root, which is level 1.
TEST(JsonDocument, RefusesNestingDeeperThanTheLimitBeforeBuildingIt) {
    const std::size_t limit = JsonDocument::kMaxNesting;
    const auto nested = [](std::size_t arrays) {
        return std::string(arrays, '[') + std::string(arrays, ']');
    };
    // Exactly at the limit a document is still accepted; one more array is too many.
    EXPECT_EQ(Failure(nested(limit)), "<accepted>");
    std::string path = "$";
    // The root has no index, so an array at level 65 sits behind 64 steps of [0].
    for (std::size_t i = 0; i < limit; ++i) {
        path += "[0]";
    }
    EXPECT_EQ(Failure(nested(limit + 1)),
              "file.json: " + path + ": arrays and objects nest deeper than 64 levels");
    // Far deeper than any stack would take if it were built recursively.
    EXPECT_THAT(Failure(std::string(1'000'000, '{')), HasSubstr("malformed JSON"));
    // A '{' must be followed by a key, so the run of braces fails as syntax at its second
    // character. Brackets nest validly, so here the limit is met long before the missing ends
    // would be noticed.
    EXPECT_THAT(Failure(std::string(1'000'000, '[')), HasSubstr("nest deeper"));
}

// The written form decides the type, not the value: 1.0 is whole but is refused as an Int32
// because it has a fraction. Likewise 1e39 parses as a number and fails only when it is read as a
// float.
TEST(JsonDocument, TypedReadsRefuseOtherTypesAndNumbersOutsideTheirRange) {
    const struct {
        const char* value;
        // Member functions such as Int32 fit here because std::function<void(...)> drops the
        // result; only the exception matters.
        std::function<void(const JsonValue&)> read;
        const char* message;
    } cases[] = {
        {"2147483648", &JsonValue::Int32, "file.json: $.v: 2147483648 does not fit in 32 bits"},
        {"-2147483649", &JsonValue::Int32, "file.json: $.v: -2147483649 does not fit in 32 bits"},
        {"18446744073709551615", &JsonValue::Int32, "18446744073709551615 does not fit in 32 bits"},
        {"1e39", &JsonValue::Int32,
         "file.json: $.v: expected a 32-bit integer, found a number with a fraction or exponent"},
        {"1.0", &JsonValue::Int32, "expected a 32-bit integer, found a number with a fraction"},
        {"\"1\"", &JsonValue::Int32, "file.json: $.v: expected a 32-bit integer, found a string"},
        {"1e39", &JsonValue::Float, "file.json: $.v: 1e+39 is beyond the float range"},
        {"-1e300", &JsonValue::Float, "file.json: $.v: -1e+300 is beyond the float range"},
        {"null", &JsonValue::Float, "file.json: $.v: expected a number, found null"},
        {"0", &JsonValue::Bool, "file.json: $.v: expected a boolean, found a number"},
        {"[]", &JsonValue::String, "file.json: $.v: expected a string, found an array"},
        {"{}", [](const JsonValue& v) { v.Items("a list"); },
         "file.json: $.v: expected a list, found an object"},
        {"[]", [](const JsonValue& v) { v.Member("x"); },
         "file.json: $.v: expected an object, found an array"},
        {"{}", [](const JsonValue& v) { v.Member("x"); }, "file.json: $.v: missing key 'x'"},
        {"[1, [2, true]]",
         [](const JsonValue& v) { v.Items("a list")[1].Items("a list")[1].Int32(); },
         "file.json: $.v[1][1]: expected a 32-bit integer, found a boolean"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Each value is wrapped as the member "v", which is why the expected paths begin with $.v.
        EXPECT_THAT(Failure(std::string(R"({"v": )") + c.value + "}",
                            [&](const JsonValue& root) { c.read(root.Member("v")); }),
                    HasSubstr(c.message));
    }
}

TEST(JsonDocument, TypedReadsTakeTheEndsOfTheirRanges) {
    const JsonDocument document = JsonDocument::Parse(
        R"({"low": -2147483648, "high": 2147483647, "float": 3.4028234e38, "small": 7.038531e-26,
            "whole": 18446744073709551615, "yes": true, "text": "zażółć"})",
        "file.json");
    const JsonValue root = document.Root();
    EXPECT_EQ(root.Member("low").Int32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(root.Member("high").Int32(), std::numeric_limits<std::int32_t>::max());
    // The text is a little below the largest float and rounds up to it, so a range check must not
    // refuse it.
    EXPECT_EQ(root.Member("float").Float(), std::numeric_limits<float>::max());
    // Read from its text, not through a double, which lands one step off.
    EXPECT_EQ(root.Member("small").Float(), 7.0385307e-26f);
    // 2^64 - 1 has more digits than a float holds and rounds to 2^64. Reading a large integer as a
    // float is allowed to round.
    EXPECT_EQ(root.Member("whole").Float(), 18446744073709551616.0f);
    EXPECT_TRUE(root.Member("yes").Bool());
    EXPECT_EQ(root.Member("text").String(), "zażółć");
    // FindMember reports a missing key by an empty result, where Member throws.
    EXPECT_FALSE(root.FindMember("none"));
    EXPECT_EQ(root.Member("low").Path(), "$.low");
}

}  // namespace

namespace {

// The streamed array's items come one at a time with their places, and the document keeps
// neither them nor their number: a list of any length costs one item.
TEST(JsonDocument, StreamingHandsOnEachItemOfTheArrayAndKeepsTheRest) {
    std::vector<std::string> seen;
    const JsonDocument document = JsonDocument::ParseStreaming(
        R"({"name": "pack", "levels": [{"a": [1, 2]}, 3, [4], {"b": {"levels": [5]}}],
            "other": [6, 7]})",
        "pack.json", "levels",
        [&seen](const JsonValue& item) { seen.push_back(item.Path() + " " + item.Compact()); });
    // Only the array under the root's own "levels" is streamed. The "levels" inside the last item
    // stays part of that item.
    EXPECT_THAT(
        seen, testing::ElementsAre("$.levels[0] {\"a\":[1,2]}", "$.levels[1] 3", "$.levels[2] [4]",
                                   "$.levels[3] {\"b\":{\"levels\":[5]}}"));
    // The streamed array remains as an empty one, so its key can still be found. Keys come out
    // sorted, not in the order of the text.
    EXPECT_EQ(document.Root().Compact(), R"({"levels":[],"name":"pack","other":[6,7]})");
    EXPECT_THAT(document.Root().Keys(), testing::ElementsAre("levels", "name", "other"));

    // What an item's reader refuses stops the parse with its place; so does a later error.
    const auto streamed = [](const std::string& text) {
        try {
            JsonDocument::ParseStreaming(text, "a.json", "levels", [](const JsonValue& item) {
                // Refuses the third item only, so the two texts below with two items get past the
                // reader and fail for reasons of their own.
                if (item.Path() == "$.levels[2]") {
                    item.Refuse("not wanted");
                }
            });
        } catch (const platform::FormatError& error) {
            return std::string(error.what());
        }
        return std::string("<accepted>");
    };
    EXPECT_EQ(streamed(R"({"levels": [1, 2, 3, 4]})"), "a.json: $.levels[2]: not wanted");
    // The key counts as seen although its items were not kept.
    EXPECT_EQ(streamed(R"({"levels": [1, 2], "levels": []})"), "a.json: $: duplicate key 'levels'");
    EXPECT_THAT(streamed(R"({"levels": [1, 2]} x)"), HasSubstr("a.json: malformed JSON"));
}

}  // namespace
