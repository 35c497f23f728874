// Input scripts: any text is read or refused with a FormatError, and a script that was read
// holds only events it can carry out: finite times that never go down, on lines that exist.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "input_script.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptEvent> events;
    try {
        events = app::ParseScript(text);
    } catch (const platform::FormatError&) {
        return 0;
    }
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    double time = 0;
    int line = 0;
    for (const app::ScriptEvent& event : events) {
        const bool sound = std::isfinite(event.time) && event.time >= time && event.line > line &&
                           event.line <= lines && std::isfinite(event.value) &&
                           std::isfinite(event.pixel.x) && std::isfinite(event.pixel.y) &&
                           event.pixel.x >= 0 && event.pixel.y >= 0;
        if (!sound) {
            std::abort();
        }
        time = event.time;
        line = event.line;
    }
    return 0;
}
