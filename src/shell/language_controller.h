#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device.h"
#include "platform/scene.h"
#include "shell/language_file.h"

namespace BranticInc {

// The app-wide text service: one language file per language, lookups in the chosen one.
class LanguageController : public platform::Component {
  public:
    // Editor-set; must hold at least one file.
    std::vector<std::shared_ptr<LanguageFile>> languages;
    std::shared_ptr<LanguageFile> languageFile;

    // Chooses the first file of the language, or the first file when none has it. Throws
    // IndexOutOfRangeError when there are no files at all.
    void SetLanguage(platform::SystemLanguage language);
    // The text of the key in the chosen file (see LanguageFile::GetMessage). Throws
    // NullReferenceError before a file is chosen.
    std::string GetMessage(std::string_view key) const;
    // The text of the key for a count, in its plural form (see LanguageFile::GetMessage).
    std::string GetMessage(std::string_view key, std::int64_t count) const;

  private:
    LanguageFile& Chosen() const;
};

}  // namespace BranticInc
