#include "designer/kept_levels_recovery.h"

#include <optional>
#include <string>

#include "core/waves_level_parser.h"
#include "platform/storage.h"

namespace KeptLevelsRecovery {

std::filesystem::path File() {
    return platform::Storage::DataFile(kFileName);
}

void Write(const std::vector<WavesLevel>& levels) {
    // Emptied rather than removed: a write is what the browser's storage hears of.
    if (levels.empty() && !std::filesystem::exists(File())) {
        return;
    }
    platform::Storage::WriteFile(File(), WavesLevelParser::ToJson({levels}));
}

std::vector<WavesLevel> Read() {
    const std::optional<std::string> text = platform::Storage::ReadFile(File());
    if (!text) {
        return {};
    }
    return WavesLevelParser::Parse(*text, File().string()).levels;
}

}  // namespace KeptLevelsRecovery
