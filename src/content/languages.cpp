/*
 * Picks the language files out of a path-to-bytes map and parses each into one list.
 */
#include "content/languages.h"

#include <string>

#include "shell/language_file_parser.h"

namespace content {

std::shared_ptr<LanguageList> LanguagesIn(
    const std::map<std::string_view, std::string_view>& files) {
    auto list = std::make_shared<LanguageList>();
    // The map iterates in key order, which is what sorts the list.
    for (const auto& [path, bytes] : files) {
        if (path.starts_with("lang/") && path.ends_with(".json")) {
            list->files.push_back(LanguageFileParser::Parse(bytes, path));
        }
    }
    return list;
}

}  // namespace content
