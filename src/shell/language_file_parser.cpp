#include "shell/language_file_parser.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace {

using Json = nlohmann::json;

class Reader {
  public:
    explicit Reader(std::string_view source) : source_(source) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw platform::FormatError(std::string(source_) + ": " + what);
    }

    // Parses, refusing a member given twice in one object and deep nesting as they are read.
    Json Document(std::string_view json) {
        std::vector<std::set<std::string>> openObjects;
        const auto watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
            switch (event) {
                case Json::parse_event_t::object_start:
                case Json::parse_event_t::array_start:
                    if (static_cast<std::size_t>(depth) >= LanguageFileParser::MAX_NESTING) {
                        Fail("nested deeper than " +
                             std::to_string(LanguageFileParser::MAX_NESTING) + " levels");
                    }
                    if (event == Json::parse_event_t::object_start) {
                        openObjects.emplace_back();
                    }
                    break;
                case Json::parse_event_t::key:
                    if (!openObjects.back().insert(parsed.get<std::string>()).second) {
                        Fail("the member \"" + parsed.get<std::string>() +
                             "\" occurs twice in one object");
                    }
                    break;
                case Json::parse_event_t::object_end:
                    openObjects.pop_back();
                    break;
                default:
                    break;
            }
            return true;
        };
        try {
            return Json::parse(json.begin(), json.end(), watch);
        } catch (const Json::parse_error& error) {
            Fail(error.what());
        }
    }

    const Json& Member(const Json& object, const char* name, const std::string& where) const {
        const auto found = object.find(name);
        if (found == object.end()) {
            Fail(where + " has no \"" + name + "\"");
        }
        return *found;
    }

    std::string Text(const Json& object, const char* name, const std::string& where) const {
        const Json& value = Member(object, name, where);
        if (!value.is_string()) {
            Fail(where + "." + name + " is not a string");
        }
        return value.get<std::string>();
    }

    platform::SystemLanguage Language(const Json& root) const {
        const Json& value = Member(root, "language", "$");
        bool fits = false;
        if (value.is_number_unsigned()) {
            fits = value.get<std::uint64_t>() <=
                   static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        } else if (value.is_number_integer()) {
            const auto code = value.get<std::int64_t>();
            fits = code >= std::numeric_limits<std::int32_t>::min() &&
                   code <= std::numeric_limits<std::int32_t>::max();
        }
        if (!fits) {
            Fail("$.language is not a 32-bit integer language code");
        }
        return static_cast<platform::SystemLanguage>(value.get<std::int32_t>());
    }

  private:
    std::string_view source_;
};

}  // namespace

std::shared_ptr<LanguageFile> LanguageFileParser::Parse(std::string_view json,
                                                        std::string_view source) {
    Reader reader(source);
    const Json root = reader.Document(json);
    if (!root.is_object()) {
        reader.Fail("the document is not a JSON object");
    }
    auto file = std::make_shared<LanguageFile>();
    file->SetLanguage(reader.Language(root));

    const Json& sections = reader.Member(root, "sections", "$");
    if (!sections.is_array()) {
        reader.Fail("$.sections is not an array");
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::string where = "$.sections[" + std::to_string(i) + "]";
        const Json& section = sections[i];
        if (!section.is_object()) {
            reader.Fail(where + " is not an object");
        }
        file->sections.push_back(
            {reader.Text(section, "key", where), reader.Text(section, "message", where)});
    }
    return file;
}
