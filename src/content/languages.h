#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "shell/language_list.h"

namespace content {

// Every language file among `files` (path relative to assets/ → bytes, as EmbeddedFiles()):
// each "lang/<name>.json", in path order. Throws platform::FormatError naming the file that is
// no language file.
std::shared_ptr<LanguageList> LanguagesIn(
    const std::map<std::string_view, std::string_view>& files);

}  // namespace content
