/*
 * Builds a language file from JSON text in one pass, and returns it only once every section has
 * been read, since a refusal throws first.
 */
#include "shell/language_file_parser.h"

#include <string>

#include "core/json_document.h"

std::shared_ptr<LanguageFile> LanguageFileParser::Parse(std::string_view json,
                                                        std::string_view source) {
    const JsonDocument document = JsonDocument::Parse(json, std::string(source));
    const JsonValue root = document.Root();
    root.ExpectObject("an object");
    auto file = std::make_shared<LanguageFile>();
    // The number is cast as it stands, so a code outside the available languages does not stop the
    // load here.
    file->SetLanguage(static_cast<platform::SystemLanguage>(root.Member("language").Int32()));
    for (const JsonValue& section : root.Member("sections").Items("an array of sections")) {
        section.ExpectObject("a section object");
        file->sections.push_back(
            {section.Member("key").String(), section.Member("message").String()});
    }
    return file;
}
