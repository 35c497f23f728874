// Level codes: any text is read as a level or refused with a FormatError; a level that was read
// passes the checks, and written out again it gives the very same code, and that code reads back
// as the same level bit for bit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/level_check.h"
#include "core/level_code.h"
#include "level_bits.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    WavesLevel level;
    try {
        level = DecodeLevel(code);
    } catch (const platform::FormatError&) {
        return 0;
    }
    if (!FindLevelProblems(level, LevelLimits{}).empty()) {
        std::abort();
    }
    const std::string written = EncodeLevel(level);
    if (written != code || !SameLevelBits(DecodeLevel(written), level)) {
        std::abort();
    }
    return 0;
}
