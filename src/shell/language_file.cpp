/*
 * Looks texts up by key in two hash tables, built from the sections on demand, and puts counts
 * into them.
 */
#include "shell/language_file.h"

#include <algorithm>

#include "platform/errors.h"

std::string LanguageFile::GetMessage(std::string_view key) {
    if (hashedMessages.size() != sections.size()) {
        RebuildTable();
    }
    const auto found = hashedMessages.find(std::string(key));
    return found == hashedMessages.end() ? std::string() : found->second;
}

std::string LanguageFile::GetMessage(std::string_view key, std::int64_t count) {
    // Goes first because it also brings hashedPlurals up to date.
    std::string text = GetMessage(key);
    if (const auto forms = hashedPlurals.find(std::string(key)); forms != hashedPlurals.end()) {
        const std::vector<std::string>& plural = forms->second;
        // RebuildTable stores no empty list, so size() - 1 cannot wrap. With three forms, a rule
        // result of 5 gives index 2.
        text = plural[std::min(pluralRule.FormFor(count), plural.size() - 1)];
    }
    constexpr std::string_view kCountMark = "{0}";
    const std::string number = std::to_string(count);
    // The search goes on after the inserted number: "{0} of {0}" with 12 is searched again from
    // index 2.
    for (auto mark = text.find(kCountMark); mark != std::string::npos;
         mark = text.find(kCountMark, mark + number.size())) {
        text.replace(mark, kCountMark.size(), number);
    }
    return text;
}

void LanguageFile::RebuildTable() {
    hashedMessages.clear();
    hashedPlurals.clear();
    for (const LanguageSection& section : sections) {
        // For a repeated key emplace keeps the first entry and reports false.
        if (!hashedMessages.emplace(section.key, section.message).second) {
            throw platform::ArgumentError("The language file has the key \"" + section.key +
                                          "\" twice");
        }
        if (!section.plural.empty()) {
            hashedPlurals.emplace(section.key, section.plural);
        }
    }
}
