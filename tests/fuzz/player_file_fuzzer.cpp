// The player file: any text is read or refused with a FormatError, and a record that was read
// writes out and reads back as the same record, in the same bytes every time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "shell/player_data.h"
#include "shell/player_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerData read;
    try {
        read = ReadPlayerData(text, "uprf.dat");
    } catch (const platform::FormatError&) {
        return 0;
    }
    const std::string written = WritePlayerData(read);
    const PlayerData again = ReadPlayerData(written, "uprf.dat");
    if (!(again == read) || WritePlayerData(again) != written) {
        std::abort();
    }
    return 0;
}
