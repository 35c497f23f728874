// Language files: any text is read or refused with a FormatError, and every key of a file that
// was read looks up its message, or fails with an ArgumentError when the key is repeated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/errors.h"
#include "shell/language_file.h"
#include "shell/language_file_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<LanguageFile> file;
    try {
        file = LanguageFileParser::Parse(text, "en.json");
    } catch (const platform::FormatError&) {
        return 0;
    }
    if (!file) {
        std::abort();
    }
    for (const LanguageSection& section : file->sections) {
        try {
            if (file->GetMessage(section.key) != section.message) {
                // Only a repeated key may answer with another message, and that one throws.
                std::abort();
            }
        } catch (const platform::ArgumentError&) {
        }
    }
    return 0;
}
