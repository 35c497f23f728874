/*
 * Serves messages by key from a hash table filled from the section list.
 */
#include "shell/language_file.h"

#include "platform/errors.h"

std::string LanguageFile::GetMessage(std::string_view key) {
    // Only the counts are compared, so a message edited in place after the first lookup is not
    // picked up.
    if (hashedMessages.size() != sections.size()) {
        RebuildTable();
    }
    const auto found = hashedMessages.find(std::string(key));
    return found == hashedMessages.end() ? std::string() : found->second;
}

void LanguageFile::RebuildTable() {
    hashedMessages.clear();
    for (const LanguageSection& section : sections) {
        // emplace never overwrites; false means the key is already in the table.
        if (!hashedMessages.emplace(section.key, section.message).second) {
            throw platform::ArgumentError("The language file has the key \"" + section.key +
                                          "\" twice");
        }
    }
}
