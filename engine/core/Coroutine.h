#pragma once

// The coroutine types of the frame tasks, from whichever header the standard library has: C++20's
// <coroutine>, or <experimental/coroutine> in libraries that still ship them there (the libc++ of
// the WebAssembly toolchain). Code names them engine::coro::...
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "The standard library has neither <coroutine> nor <experimental/coroutine>"
#endif
