/*
 * Turns a drawing style into text; a value outside the switch, say 7, falls through to "7".
 */
#include "rendering/wave_type.h"

std::string WaveTypeName(WaveType type) {
    switch (type) {
        case WaveType::Bezier:
            return "Bezier";
        case WaveType::Square:
            return "Square";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}
