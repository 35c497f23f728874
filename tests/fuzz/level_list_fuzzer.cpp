// Level lists: any text is read or refused with a FormatError; a list that was read is checked
// without fault, and written out and read back it gives the same levels, every sample bit for
// bit, in the same bytes every time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/level_check.h"
#include "core/waves_level.h"
#include "core/waves_level_parser.h"
#include "level_bits.h"
#include "platform/errors.h"

namespace {

bool SameLevels(const WavesLevels& a, const WavesLevels& b) {
    if (a.levels.size() != b.levels.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.levels.size(); ++i) {
        if (!SameLevelBits(a.levels[i], b.levels[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    WavesLevels read;
    try {
        read = WavesLevelParser::Parse(text, "levels.json");
    } catch (const platform::FormatError&) {
        return 0;
    }
    for (const WavesLevel& level : read.levels) {
        FindLevelProblems(level, LevelLimits{});
    }
    const std::string written = WavesLevelParser::ToJson(read);
    const WavesLevels again = WavesLevelParser::Parse(written, "written levels");
    if (!SameLevels(read, again) || WavesLevelParser::ToJson(again) != written) {
        std::abort();
    }
    return 0;
}
