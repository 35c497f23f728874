#pragma once

// The one place coroutine support is included: emscripten's libc++ has only the pre-standard
// <experimental/coroutine>, which holds the same handle and awaitable types.
#if __has_include(<coroutine>)
#include <coroutine>

namespace platform::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::co
#else
#include <experimental/coroutine>

namespace platform::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::co
#endif
