/*
 * Ties level list files on disk to the parser. Both readers load the whole text first and pass the
 * path along as the name the parser reports, while writing builds the complete JSON text before
 * the file is touched.
 */
#include "core/level_file.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/waves_level_parser.h"
#include "platform/storage.h"

namespace {

std::string TextOf(const std::filesystem::path& file) {
    auto text = platform::Storage::ReadFile(file);
    if (!text) {
        throw std::runtime_error(file.string() + ": no such file");
    }
    // Without the move the whole text would be copied, as *text is no local variable.
    return std::move(*text);
}

}  // namespace

WavesLevels ReadLevelFile(const std::filesystem::path& file) {
    return WavesLevelParser::Parse(TextOf(file), file.string());
}

ExtraKeys ReadLevelFileEach(
    const std::filesystem::path& file,
    const std::function<void(WavesLevel level, const ExtraKeys& extra)>& each) {
    return WavesLevelParser::ParseEach(TextOf(file), file.string(), each);
}

void WriteLevelFile(const WavesLevels& levels, const std::filesystem::path& file) {
    platform::Storage::WriteOutputFile(file, WavesLevelParser::ToJson(levels));
}
