#pragma once

#include <memory>
#include <vector>

#include "platform/assets.h"
#include "shell/language_file.h"

// The language files the game has (the data asset Assets::kLanguages), in the order the
// language controller takes them: each says which language it holds, so a language is a file.
struct LanguageList : platform::Asset {
    std::vector<std::shared_ptr<LanguageFile>> files;
};
