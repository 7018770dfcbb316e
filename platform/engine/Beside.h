#pragma once
// Work that may run beside the caller. Where the platform has threads it starts at once on
// its own; in the browser build (no threads) it runs on the caller's thread when its result
// is first asked for. Either way get() gives the result: nothing waits on a thread that
// never comes.

#include <future>
#include <type_traits>
#include <utility>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

template <class F>
std::future<std::invoke_result_t<std::decay_t<F>>> RunBeside(F&& work) {
    return std::async(kHaveThreads ? std::launch::async : std::launch::deferred,
                      std::forward<F>(work));
}

}  // namespace engine
