#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//     engine::Routine Blink() {
//         co_await engine::WaitForSeconds(0.5f);
//         co_await engine::NextFrame{};
//         co_await OtherRoutine();           // runs it and waits for it to finish
//     }
//     StartCoroutine(Blink());               // from a component (see Behaviour)

#include "platform/engine/Coroutine.h"
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct Time;

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Seconds, RealSeconds, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;
        int64_t wakeFrame = 0;
        std::function<bool()> until;
        handle_type child;       // owned: destroyed with this frame
        std::exception_ptr error;
        const Time* time = nullptr;

        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    handle_type release() { return std::exchange(h_, {}); }
    handle_type get() const { return h_; }

    // Awaiting a routine starts it at once and waits until it has finished.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(handle_type parent);
    void await_resume() const noexcept {}

    // Runs the routine until it waits on something that is not yet due. Returns true once it
    // has finished (or failed; the error is then in the promise).
    static bool Step(handle_type h, const Time& t);

private:
    handle_type h_;
};

// co_await NextFrame{}: resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds(s): scaled time (pauses with time scale 0).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitForSecondsRealtime(s): unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitUntil([]{ return done; }): checked once per frame.
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::handle_type h);
    void await_resume() const noexcept {}
};

}  // namespace engine
