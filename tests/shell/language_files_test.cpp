/*
 * Checks the shipped language files and the parser that reads them. LanguageFileParser::Parse
 * turns JSON text into a LanguageFile, whose GetMessage looks up a text by key and, given a count,
 * picks a plural form and fills in the number. Bad input must end in a platform::FormatError that
 * names the file, the place in the JSON and the reason, so the refusal tests compare messages and
 * not just the exception type. Parse takes the file name only as a label, which lets most tests
 * use JSON written in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/json_document.h"
#include "platform/errors.h"
#include "shell/language_file_parser.h"

namespace language_files_test {

using platform::SystemLanguage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

std::string ReadAsset(const std::string& path) {
    // Binary mode keeps the bytes as they are in the file. A file that cannot be opened is
    // reported with its path but does not end the test here: an empty text is returned and goes on
    // to the parser.
    std::ifstream in(std::string(ZARVELLO_ASSETS_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The keys keep the file's order and any repeats, so comparing two lists also compares order and
// count.
std::vector<std::string> Keys(const LanguageFile& file) {
    std::vector<std::string> keys;
    for (const LanguageSection& section : file.sections) {
        keys.push_back(section.key);
    }
    return keys;
}

TEST(ShippedLanguageFiles, HaveTheSameUniqueKeysAndTranslateEveryText) {
    // The parser refuses a repeated key or member, so reading them checks both.
    const auto english = LanguageFileParser::Parse(ReadAsset("lang/en.json"), "lang/en.json");
    const auto polish = LanguageFileParser::Parse(ReadAsset("lang/pl.json"), "lang/pl.json");
    EXPECT_EQ(english->Language(), SystemLanguage::English);
    EXPECT_EQ(polish->Language(), SystemLanguage::Polish);

    const std::vector<std::string> keys = Keys(*english);
    // A set drops repeats, so a smaller set means that a section key occurs twice. The parser lets
    // repeated section keys through and refuses only repeated members within one JSON object.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    EXPECT_EQ(Keys(*polish), keys);
    for (const std::string& key : keys) {
        EXPECT_NE(english->GetMessage(key), "") << key;
        // A text that is the same in both languages counts as untranslated, so a new key needs
        // wording that differs.
        EXPECT_NE(polish->GetMessage(key), english->GetMessage(key)) << key << " is untranslated";
    }
}

TEST(LanguageFileParser, ReadsTheLayoutAndIgnoresUnknownMembers) {
    // In the raw string \n is a JSON escape that the parser must resolve, while in the expected
    // text below it is already a line break. Section b has an empty message and still keeps its
    // place among the keys.
    const auto file = LanguageFileParser::Parse(
        R"({"language": 27, "note": {"by": "us"},
            "sections": [{"key": "a", "message": "Zażółć\ngęślą jaźń", "comment": 1},
                         {"key": "b", "message": ""}]})",
        "test.json");
    EXPECT_EQ(file->Language(), SystemLanguage::Polish);
    EXPECT_EQ(file->GetMessage("a"), "Zażółć\ngęślą jaźń");
    EXPECT_THAT(Keys(*file), ElementsAre("a", "b"));
}

TEST(LanguageFileParser, LeavesRepeatedKeysToTheLookups) {
    const auto file = LanguageFileParser::Parse(
        R"({"language": 10, "sections": [{"key": "", "message": "none"},
                                          {"key": "a", "message": "1"},
                                          {"key": "a", "message": "2"}]})",
        "test.json");
    EXPECT_THAT(Keys(*file), ElementsAre("", "a", "a"));
    // Parsing succeeds, and the lookup throws because it cannot choose between "1" and "2".
    EXPECT_THROW(file->GetMessage("a"), platform::ArgumentError);
    EXPECT_THROW(file->GetMessage(""), platform::ArgumentError);
}

TEST(LanguageFileParser, RefusesWhatWouldReadBackWrong) {
    struct Case {
        std::string json;
        const char* reason;
    };
    // The two numbers that do not fit are 2^32 + 10 and -2^32 + 10. Cut to 32 bits, both would
    // become 10 and pass for English. For the plural rule "n ==", position 5 is one past its four
    // characters, where the right-hand side should begin.
    const Case cases[] = {
        {R"({"sections": []})", "$: missing key 'language'"},
        {R"({"language": "10", "sections": []})",
         "$.language: expected a 32-bit integer, found a string"},
        {R"({"language": 10.5, "sections": []})",
         "$.language: expected a 32-bit integer, found a number with a fraction or exponent"},
        {R"({"language": 4294967306, "sections": []})",
         "$.language: 4294967306 does not fit in 32 bits"},
        {R"({"language": -4294967286, "sections": []})",
         "$.language: -4294967286 does not fit in 32 bits"},
        {R"({"language": 10})", "$: missing key 'sections'"},
        {R"({"language": 10, "sections": {}})",
         "$.sections: expected an array of sections, found an object"},
        {R"({"language": 10, "sections": ["a"]})",
         "$.sections[0]: expected a section object, found a string"},
        {R"({"language": 10, "sections": [{"message": "1"}]})", "$.sections[0]: missing key 'key'"},
        {R"({"language": 10, "sections": [{"key": "a", "message": 1}]})",
         "$.sections[0].message: expected a string, found a number"},
        {R"([])", "$: expected an object, found an array"},
        {R"({"language": 10, "sections": []} x)", "malformed JSON: parse error"},
        {R"({"language": 10, "sections": [)", "malformed JSON: parse error"},
        {R"({"language": 10, "plural_forms": 1, "sections": []})",
         "$.plural_forms: expected a string, found a number"},
        {R"({"language": 10, "plural_forms": "n ==", "sections": []})",
         "$.plural_forms: plural rule \"n ==\": at 5: it ends too early"},
        {R"({"language": 10, "sections": [{"key": "a", "message": "", "plural": "x"}]})",
         "$.sections[0].plural: expected an array of plural forms, found a string"},
        {R"({"language": 10, "sections": [{"key": "a", "message": "", "plural": [1]}]})",
         "$.sections[0].plural[0]: expected a string, found a number"},
        {R"({"language": 10, "sections": [{"key": "a", "message": "", "plural": []}]})",
         "$.sections[0].plural: a text with a number needs at least one plural form"},
    };
    for (const Case& c : cases) {
        // The message has to be read, so the exception is caught by hand. Another exception type
        // is not caught here and fails the test.
        try {
            LanguageFileParser::Parse(c.json, "lang/xx.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const platform::FormatError& error) {
            // A substring is enough because a message may go on after the reason, as with the
            // details that follow a parse error.
            EXPECT_THAT(error.what(), HasSubstr(std::string("lang/xx.json: ") + c.reason))
                << c.json;
        }
    }
}

TEST(LanguageFile, ATextWithANumberTakesThePluralFormTheFilesRulePicks) {
    const auto polish = LanguageFileParser::Parse(ReadAsset("lang/pl.json"), "lang/pl.json");
    const auto english = LanguageFileParser::Parse(ReadAsset("lang/en.json"), "lang/en.json");
    struct Case {
        // These are references, so both parsed files must outlive the table.
        LanguageFile& file;
        std::int64_t count;
        const char* text;
    };
    // The last digit alone does not decide in Polish: 3 and 22 share one form, while 12 takes the
    // same form as 5 although it ends in 2.
    const Case cases[] = {
        {*english, 0, "0 levels kept, not saved yet"},
        {*english, 1, "1 level kept, not saved yet"},
        {*english, 2, "2 levels kept, not saved yet"},
        {*polish, 1, "1 poziom zachowany, jeszcze niezapisany"},
        {*polish, 3, "3 poziomy zachowane, jeszcze niezapisane"},
        {*polish, 5, "5 poziomów zachowanych, jeszcze niezapisanych"},
        {*polish, 12, "12 poziomów zachowanych, jeszcze niezapisanych"},
        {*polish, 22, "22 poziomy zachowane, jeszcze niezapisane"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.file.GetMessage("levels_kept", c.count), c.text) << c.count;
    }

    // The rule gives index 2 for a count of 5, but "short" has forms 0 and 1 only, so form 1 is
    // used and gives "5 one". Once a section has plural forms, its plain message "many" is not
    // what a counted lookup returns.
    const auto file = LanguageFileParser::Parse(
        R"({"language": 10, "plural_forms": "n == 0 ? 0 : n == 1 ? 1 : 2",
            "sections": [{"key": "plain", "message": "{0} of {0}"},
                         {"key": "short", "message": "many", "plural": ["none", "{0} one"]}]})",
        "test.json");
    EXPECT_EQ(file->GetMessage("plain", 7), "7 of 7") << "a text without forms takes the count";
    EXPECT_EQ(file->GetMessage("short", 1), "1 one");
    EXPECT_EQ(file->GetMessage("short", 0), "none");
    EXPECT_EQ(file->GetMessage("short", 5), "5 one") << "past its forms, the last one";
    EXPECT_EQ(file->GetMessage("missing", 1), "");
}

// The policy every JSON file of the game shares (core/json_document.h), as a language file
// meets it.
TEST(LanguageFileParser, FollowsTheSharedJsonPolicy) {
    struct Case {
        std::string json;
        const char* reason;
    };
    const std::size_t limit = JsonDocument::kMaxNesting;
    // The outer object is a level too, so n arrays make n + 1 levels. The value x sits under a
    // name the parser does not know, which shows that the limit holds for ignored members as well.
    const auto nested = [](std::size_t arrays) {
        return R"({"language": 10, "sections": [], "x": )" + std::string(arrays, '[') +
               std::string(arrays, ']') + "}";
    };
    // The value 1e382 is too large for a double and is refused as an overflow, even inside the
    // ignored member x. The value 1e39 fits a double, so it gets as far as the check for a 32-bit
    // integer and fails there. Byte 18 is the last character of 1e382 in its text.
    const Case cases[] = {
        {R"({"language": 10, "sections": [{"key": "a", "key": "b", "message": "1"}]})",
         "$.sections[0]: duplicate key 'key'"},
        {R"({"language": 10, "language": 27, "sections": []})", "$: duplicate key 'language'"},
        {nested(limit), "[0][0]: arrays and objects nest deeper than 64 levels"},
        {R"({"language": 1e382, "sections": []})",
         "$.language: number overflow parsing '1e382' at byte 18"},
        {R"({"language": 10, "sections": [], "x": [1, -1e382]})",
         "$.x[1]: number overflow parsing '-1e382'"},
        {R"({"language": 1e39, "sections": []})",
         "$.language: expected a 32-bit integer, found a number with a fraction or exponent"},
        {R"({"language": true, "sections": []})",
         "$.language: expected a 32-bit integer, found a boolean"},
        {R"({"language": 10, "sections": [{"key": null, "message": "1"}]})",
         "$.sections[0].key: expected a string, found null"},
    };
    for (const Case& c : cases) {
        try {
            LanguageFileParser::Parse(c.json, "lang/xx.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const platform::FormatError& error) {
            // The $ right after the file name shows that the message leads with the place in the
            // document.
            EXPECT_THAT(error.what(), StartsWith("lang/xx.json: $")) << c.json;
            EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.json;
            // The JSON library marks its own messages with json.exception, and that mark must not
            // reach the reader.
            EXPECT_THAT(error.what(), Not(HasSubstr("json.exception"))) << c.json;
        }
    }
    // With 63 arrays inside the object there are exactly 64 levels, the deepest input accepted.
    // The table above has one array more, which makes 65.
    EXPECT_NO_THROW(LanguageFileParser::Parse(nested(limit - 1), "lang/xx.json"));
}

}  // namespace language_files_test
