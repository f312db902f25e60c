#pragma once

// The coroutine library types our routines use. Standard libraries that predate C++20's
// <coroutine> (the browser build's libc++) carry the same types in <experimental/coroutine>,
// and the compiler accepts C++20 coroutines written against either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace engine::coro
#endif
