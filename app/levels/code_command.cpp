#include "core/level_code.h"
#include "core/level_file.h"
#include "levels_tool.h"
#include "platform/errors.h"

int RunCode(const CodeOptions& options, std::ostream& out, std::ostream&) {
    const WavesLevels levels = ReadLevelFile(options.file);
    for (std::size_t i = 0; i < levels.levels.size(); ++i) {
        try {
            out << EncodeLevel(levels.levels[i]) << "\n";
        } catch (const platform::ArgumentError& error) {
            throw platform::ArgumentError(options.file + ": level " + std::to_string(i) + ": " +
                                          error.what());
        }
    }
    return kExitOk;
}
