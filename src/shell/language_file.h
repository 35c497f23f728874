#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/device.h"

struct LanguageSection {
    std::string key;
    // May span several lines.
    std::string message;
};

// The texts of one language, by key. Lookups go through a table built from the sections at the
// first lookup, and again whenever the table and the sections differ in count.
class LanguageFile : public platform::Asset {
  public:
    std::vector<LanguageSection> sections;

    platform::SystemLanguage Language() const { return language; }
    void SetLanguage(platform::SystemLanguage value) { language = value; }

    // The message of the key (exact and case-sensitive), or "" when the file lacks it. Throws
    // ArgumentError naming the key when a key occurs twice: the table then stays short, so
    // every lookup rebuilds it and fails the same way.
    std::string GetMessage(std::string_view key);

  private:
    void RebuildTable();

    platform::SystemLanguage language = platform::SystemLanguage::Unknown;
    std::unordered_map<std::string, std::string> hashedMessages;
};
