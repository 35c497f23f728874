#pragma once

#include <string>
#include <type_traits>

namespace platform::sdl {

// Appends the bytes of `value` to `bytes`: keys and records compared byte for byte.
template <class T>
void AppendBytes(std::string& bytes, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace platform::sdl
