#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/device.h"
#include "shell/plural_rule.h"

struct LanguageSection {
    std::string key;
    // May span several lines.
    std::string message;
    // For a text with a number: one message per plural form of the language, in the order of
    // its plural rule; "{0}" stands for the number. Empty for other texts.
    std::vector<std::string> plural = {};
};

// The texts of one language, by key. Lookups go through a table built from the sections at the
// first lookup, and again whenever the table and the sections differ in count.
class LanguageFile : public platform::Asset {
  public:
    std::vector<LanguageSection> sections;
    PluralRule pluralRule;

    platform::SystemLanguage Language() const { return language; }
    void SetLanguage(platform::SystemLanguage value) { language = value; }

    // The message of the key (exact and case-sensitive), or "" when the file lacks it. Throws
    // ArgumentError naming the key when a key occurs twice: the table then stays short, so
    // every lookup rebuilds it and fails the same way.
    std::string GetMessage(std::string_view key);
    // The text of the key for `count`: the plural form the rule picks (the last form when the
    // rule picks past them, the message when the key has no forms), with every "{0}" made the
    // count. "" when the file lacks the key; a repeated key throws as GetMessage does.
    std::string GetMessage(std::string_view key, std::int64_t count);

  private:
    void RebuildTable();

    platform::SystemLanguage language = platform::SystemLanguage::Unknown;
    std::unordered_map<std::string, std::string> hashedMessages;
    std::unordered_map<std::string, std::vector<std::string>> hashedPlurals;
};
