/*
 * Turns a language file's JSON into a LanguageFile, checking the shape as it goes; a refusal
 * leaves by exception, so the caller gets a whole file or none.
 */
#include "shell/language_file_parser.h"

#include <string>

#include "core/json_document.h"
#include "platform/errors.h"

std::shared_ptr<LanguageFile> LanguageFileParser::Parse(std::string_view json,
                                                        std::string_view source) {
    const JsonDocument document = JsonDocument::Parse(json, std::string(source));
    const JsonValue root = document.Root();
    root.ExpectObject("an object");
    auto file = std::make_shared<LanguageFile>();
    file->SetLanguage(static_cast<platform::SystemLanguage>(root.Member("language").Int32()));
    if (const auto rule = root.FindMember("plural_forms")) {
        // PluralRule::Parse is given only the rule's text, so its error is raised again through
        // the JSON value, which knows the place in the source.
        try {
            file->pluralRule = PluralRule::Parse(rule->String());
        } catch (const platform::FormatError& error) {
            rule->Refuse(error.what());
        }
    }
    for (const JsonValue& section : root.Member("sections").Items("an array of sections")) {
        section.ExpectObject("a section object");
        LanguageSection read{
            section.Member("key").String(), section.Member("message").String(), {}};
        if (const auto plural = section.FindMember("plural")) {
            for (const JsonValue& form : plural->Items("an array of plural forms")) {
                read.plural.push_back(form.String());
            }
            // An empty array is refused because an empty plural list is how LanguageSection marks
            // a text that has no plural forms.
            if (read.plural.empty()) {
                plural->Refuse("a text with a number needs at least one plural form");
            }
        }
        file->sections.push_back(std::move(read));
    }
    return file;
}
