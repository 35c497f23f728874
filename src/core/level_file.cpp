#include "core/level_file.h"

#include <stdexcept>

#include "core/waves_level_parser.h"
#include "platform/storage.h"

WavesLevels ReadLevelFile(const std::filesystem::path& file) {
    const auto text = platform::Storage::ReadFile(file);
    if (!text) {
        throw std::runtime_error(file.string() + ": no such file");
    }
    return WavesLevelParser::Parse(*text, file.string());
}

void WriteLevelFile(const WavesLevels& levels, const std::filesystem::path& file) {
    platform::Storage::WriteOutputFile(file, WavesLevelParser::ToJson(levels));
}
