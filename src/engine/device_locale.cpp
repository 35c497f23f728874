// Locale names to languages, for every backend that learns the user's locale as text.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/device.h"

namespace platform {

namespace {
// Maps a locale name to a language by cutting it down to its leading code and searching this
// table. Several codes may share a language, as the three Norwegian ones do. The array size must
// match the rows, since too few would leave blank entries that an empty code matches.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 25> kIsoCodes{{
    {"cs", SystemLanguage::Czech},     {"da", SystemLanguage::Danish},
    {"de", SystemLanguage::German},    {"el", SystemLanguage::Greek},
    {"en", SystemLanguage::English},   {"es", SystemLanguage::Spanish},
    {"fi", SystemLanguage::Finnish},   {"fr", SystemLanguage::French},
    {"hu", SystemLanguage::Hungarian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},  {"ko", SystemLanguage::Korean},
    {"nb", SystemLanguage::Norwegian}, {"nl", SystemLanguage::Dutch},
    {"nn", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},    {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},  {"ru", SystemLanguage::Russian},
    {"sk", SystemLanguage::Slovak},    {"sv", SystemLanguage::Swedish},
    {"tr", SystemLanguage::Turkish},   {"uk", SystemLanguage::Ukrainian},
    {"zh", SystemLanguage::Chinese},
}};
}  // namespace

// "pt_BR.UTF-8" is cut at the underscore to "pt" and gives Portuguese; a name without a separator
// is used whole. Codes not in the table give Unknown.
SystemLanguage LanguageFromLocaleName(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or the BCP 47 form language-territory.
    std::string language(locale.substr(0, locale.find_first_of("_-.@")));
    // Lowered by hand for ASCII letters, so the result does not depend on the C locale, as tolower
    // would.
    for (char& c : language) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (const auto& [code, value] : kIsoCodes) {
        if (code == language) {
            return value;
        }
    }
    return SystemLanguage::Unknown;
}

}  // namespace platform
