/*
 * Picks one language file and passes text lookups on to it, so SetLanguage has to run before the
 * first GetMessage.
 */
#include "shell/language_controller.h"

#include "platform/errors.h"

namespace BranticInc {

void LanguageController::SetLanguage(platform::SystemLanguage language) {
    for (const auto& file : languages) {
        if (file && file->Language() == language) {
            languageFile = file;
            return;
        }
    }
    // Checked before front(), which is undefined on an empty vector. An earlier choice stays in
    // place when this throws.
    if (languages.empty()) {
        throw platform::IndexOutOfRangeError("The language controller has no language files");
    }
    // With files for Polish and English, a request for Russian gets whichever is listed first.
    languageFile = languages.front();
}

LanguageFile& LanguageController::Chosen() const {
    if (!languageFile) {
        throw platform::NullReferenceError("The language controller has no language file chosen");
    }
    return *languageFile;
}

std::string LanguageController::GetMessage(std::string_view key) const {
    return Chosen().GetMessage(key);
}

std::string LanguageController::GetMessage(std::string_view key, std::int64_t count) const {
    return Chosen().GetMessage(key, count);
}

}  // namespace BranticInc
