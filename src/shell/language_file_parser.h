#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "shell/language_file.h"

// Reads a language file from JSON:
//
//   {"language": 27,
//    "sections": [{"key": "next_level", "message": "Następny poziom"}, ...]}
//
// "language" is the engine's language code. Every refusal throws platform::FormatError naming
// the source and what was wrong: a syntax error, a missing member or one of the wrong type, a
// member given twice in one object (the plain parse would keep the last one silently), or
// nesting deeper than MAX_NESTING. Members the layout does not know are ignored. Keys are kept
// as written, empty or repeated: a repeated key fails the file's lookups, not its loading, so
// one bad text cannot stop the game from starting.
class LanguageFileParser {
  public:
    static constexpr std::size_t MAX_NESTING = 16;

    static std::shared_ptr<LanguageFile> Parse(std::string_view json, std::string_view source);
};
