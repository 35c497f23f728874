#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/random.h"

// The declared values of an enumeration, in declaration order. Specialise it next to each
// enumeration that RandomEnum draws from:
//   template <> struct EnumValues<WaveType> { static constexpr std::array values{...}; };
template <class E>
struct EnumValues;

namespace Extensions {

// In place: for i = 0 … n − 2, swap element i with a uniformly drawn element of [i, n).
template <class List>
void Shuffle(List& list, platform::RandomSource& random) {
    const auto count = static_cast<std::int32_t>(list.size());
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        const std::int32_t j = random.Range(i, count);
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

// One of the enumeration's declared values, uniformly drawn; the default value of a type that
// is no enumeration.
template <class T>
T RandomEnum(platform::RandomSource& random) {
    if constexpr (std::is_enum_v<T>) {
        constexpr auto& values = EnumValues<T>::values;
        const auto index = random.Range(0, static_cast<std::int32_t>(std::size(values)));
        return values[static_cast<std::size_t>(index)];
    } else {
        return T{};
    }
}

}  // namespace Extensions
