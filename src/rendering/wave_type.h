#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/extensions.h"

// The drawing style of every wave in a scene, drawn once per visit.
enum class WaveType : std::int32_t { Bezier = 0, Square = 1 };

template <>
struct EnumValues<WaveType> {
    static constexpr std::array values{WaveType::Bezier, WaveType::Square};
};

// "Bezier" or "Square", the id of the style's generator template; an undeclared value gives its
// number, which names no template.
std::string WaveTypeName(WaveType type);
