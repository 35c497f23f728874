#include "designer/level_file_append.h"

#include <optional>
#include <string>

#include "core/waves_level_parser.h"
#include "platform/errors.h"
#include "platform/storage.h"

std::size_t AppendToLevelFile(const std::filesystem::path& file,
                              const std::vector<WavesLevel>& levels) {
    WavesLevels list;
    if (const std::optional<std::string> text = platform::Storage::ReadFile(file)) {
        try {
            list = WavesLevelParser::Parse(*text);
        } catch (const platform::FormatError& error) {
            throw platform::FormatError(
                file.string() + " is no level list, so it is left as it is: " + error.what());
        }
    }
    list.levels.insert(list.levels.end(), levels.begin(), levels.end());
    platform::Storage::WriteFile(file, WavesLevelParser::ToJson(list));
    return list.levels.size();
}
