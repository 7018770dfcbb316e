#pragma once
// Work that may run beside the caller. Where the platform has threads it starts at once on a
// thread of its own; in the browser build (no threads) it runs at once on the caller's
// thread, and the future comes back ready. Either way the result is there for whoever asks,
// or for nobody: nothing ever waits on a thread that does not come.

#include <exception>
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
    using R = std::invoke_result_t<std::decay_t<F>>;
    if constexpr (kHaveThreads) {
        return std::async(std::launch::async, std::forward<F>(work));
    } else {
        std::promise<R> done;
        try {
            if constexpr (std::is_void_v<R>) {
                work();
                done.set_value();
            } else {
                done.set_value(work());
            }
        } catch (...) {
            done.set_exception(std::current_exception());
        }
        return done.get_future();
    }
}

}  // namespace engine
