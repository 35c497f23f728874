#pragma once

// The one place coroutine support is included, so a toolchain that only has
// <experimental/coroutine> can be mapped here.
#include <coroutine>

namespace platform::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::co
