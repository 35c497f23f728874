#pragma once

#include <memory>
#include <string_view>

#include "shell/language_file.h"

// Reads a language file from JSON:
//
//   {"language": 27,
//    "sections": [{"key": "next_level", "message": "Następny poziom"}, ...]}
//
// "language" is the engine's language code, a 32-bit integer. The text is read as a
// JsonDocument (syntax, repeated members and nesting are refused there); every refusal throws
// platform::FormatError naming the source, the place and what was wrong: also a missing member
// or one of the wrong type. Members the layout does not know are ignored. Keys are kept as
// written, empty or repeated: a repeated key fails the file's lookups, not its loading, so one
// bad text cannot stop the game from starting.
class LanguageFileParser {
  public:
    static std::shared_ptr<LanguageFile> Parse(std::string_view json, std::string_view source);
};
