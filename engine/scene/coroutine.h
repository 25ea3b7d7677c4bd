// The coroutine types under one name: the standard header where the library has it,
// the experimental one under older libc++ (the browser build's library).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace wg::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace wg::coro
#else
#include <experimental/coroutine>
namespace wg::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace wg::coro
#endif
