#include "core/level_code.h"
#include "levels_tool.h"
#include "platform/errors.h"

int RunDecode(const DecodeOptions& options, std::ostream& out, std::ostream&) {
    WavesLevels levels;
    for (std::size_t i = 0; i < options.codes.size(); ++i) {
        try {
            levels.levels.push_back(DecodeLevel(options.codes[i]));
        } catch (const platform::FormatError& error) {
            throw platform::FormatError("code " + std::to_string(i + 1) + ": " + error.what());
        }
    }
    WriteLevels(levels, options.output, out);
    return kExitOk;
}
