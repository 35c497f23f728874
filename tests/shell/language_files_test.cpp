#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "shell/language_file_parser.h"

namespace language_files_test {

using platform::SystemLanguage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(ZARVELLO_ASSETS_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    EXPECT_EQ(Keys(*polish), keys);
    for (const std::string& key : keys) {
        EXPECT_NE(english->GetMessage(key), "") << key;
        EXPECT_NE(polish->GetMessage(key), english->GetMessage(key)) << key << " is untranslated";
    }
}

TEST(LanguageFileParser, ReadsTheLayoutAndIgnoresUnknownMembers) {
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
    EXPECT_THROW(file->GetMessage("a"), platform::ArgumentError);
    EXPECT_THROW(file->GetMessage(""), platform::ArgumentError);
}

TEST(LanguageFileParser, RefusesWhatWouldReadBackWrong) {
    struct Case {
        std::string json;
        const char* reason;
    };
    const std::string deep = std::string(20, '[') + std::string(20, ']');
    const Case cases[] = {
        {R"({"language": 10, "sections": [{"key": "a", "key": "b", "message": "1"}]})",
         "the member \"key\" occurs twice"},
        {R"({"language": 10, "language": 27, "sections": []})", "the member \"language\""},
        {R"({"sections": []})", "$ has no \"language\""},
        {R"({"language": "10", "sections": []})", "$.language is not a 32-bit integer"},
        {R"({"language": 10.5, "sections": []})", "$.language is not a 32-bit integer"},
        {R"({"language": 4294967306, "sections": []})", "$.language is not a 32-bit integer"},
        {R"({"language": -4294967286, "sections": []})", "$.language is not a 32-bit integer"},
        {R"({"language": 10})", "$ has no \"sections\""},
        {R"({"language": 10, "sections": {}})", "$.sections is not an array"},
        {R"({"language": 10, "sections": ["a"]})", "$.sections[0] is not an object"},
        {R"({"language": 10, "sections": [{"message": "1"}]})", "$.sections[0] has no \"key\""},
        {R"({"language": 10, "sections": [{"key": "a", "message": 1}]})",
         "$.sections[0].message is not a string"},
        {R"([])", "not a JSON object"},
        {R"({"language": 10, "sections": []} x)", "parse error"},
        {R"({"language": 10, "sections": [)", "parse error"},
        {R"({"language": 10, "sections": [], "x": )" + deep + "}", "nested deeper than 16"},
    };
    for (const Case& c : cases) {
        try {
            LanguageFileParser::Parse(c.json, "lang/xx.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const platform::FormatError& error) {
            EXPECT_THAT(error.what(), HasSubstr("lang/xx.json: ")) << c.json;
            EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.json;
        }
    }
}

}  // namespace language_files_test
