#pragma once

#include <memory>
#include <string_view>

#include "shell/language_file.h"

// Reads a language file from JSON:
//
//   {"language": 27,
//    "plural_forms": "n == 1 ? 0 : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ?
//    1 : 2", "sections": [{"key": "next_level", "message": "Następny poziom"},
//                 {"key": "levels_kept", "message": "{0} poziomów zachowanych",
//                  "plural": ["{0} poziom zachowany", "{0} poziomy zachowane", "{0} poziomów
//                  zachowanych"]},
//                 ...]}
//
// "language" is the engine's language code, a 32-bit integer; "plural_forms" (PluralRule, "n != 1"
// when left out) picks the entry of a section's "plural" for a count. The text is read as a
// JsonDocument (syntax, repeated members and nesting are refused there); every refusal throws
// platform::FormatError naming the source, the place and what was wrong: also a missing member
// or one of the wrong type. Members the layout does not know are ignored. Keys are kept as
// written, empty or repeated: a repeated key fails the file's lookups, not its loading, so one
// bad text cannot stop the game from starting.
class LanguageFileParser {
  public:
    static std::shared_ptr<LanguageFile> Parse(std::string_view json, std::string_view source);
};
