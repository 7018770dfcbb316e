/*
 * Drives coroutines by polling: Step checks the wait stored in a promise and resumes the frame
 * once it is due, and the awaiters store the next wait there. A parent waiting on a child steps
 * that child first, so one call on the outermost routine advances the whole chain.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Time.h"

namespace engine {

bool Routine::await_suspend(handle_type parent) {
    auto& pp = parent.promise();
    // Ownership leaves the Routine object here, so its destructor cannot destroy a frame that the
    // parent's promise still has to step.
    handle_type child = release();
    child.promise().time = pp.time;
    if (Step(child, *pp.time)) {
        // Finished (or failed) without waiting: carry an error up, continue the parent.
        if (child.promise().error) pp.error = child.promise().error;
        child.destroy();
        return false;
    }
    pp.child = child;
    pp.wait = WaitKind::Child;
    return true;
}

bool Routine::Step(handle_type h, const Time& t) {
    auto& p = h.promise();
    // Awaiters reached during resume read the clock through this pointer, so it must be set first.
    p.time = &t;
    switch (p.wait) {
        case WaitKind::None:
            break;
        case WaitKind::Frame:
            if (t.frameCount < p.wakeFrame) return false;
            break;
        case WaitKind::Seconds:
            if (t.time < p.wakeAt) return false;
            break;
        case WaitKind::RealSeconds:
            if (t.unscaledTime < p.wakeAt) return false;
            break;
        case WaitKind::Until:
            if (!p.until()) return false;
            break;
        case WaitKind::Child:
            if (!Step(p.child, t)) return false;
            if (p.child.promise().error) p.error = p.child.promise().error;
            p.child.destroy();
            p.child = {};
            break;
    }
    // Cleared before resuming, because the body records its next wait during resume and a later
    // reset would erase it.
    p.wait = WaitKind::None;
    p.until = nullptr;
    if (p.error) return true;
    // Each await yields at least until the next check, even a wait that is already due.
    h.resume();
    return h.done() || static_cast<bool>(p.error);
}

void NextFrame::await_suspend(Routine::handle_type h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Frame;
    // Awaited in frame 10, this is due in frame 11.
    p.wakeFrame = p.time->frameCount + 1;
}

void WaitForSeconds::await_suspend(Routine::handle_type h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Seconds;
    // Counted from the current step's clock: 0.5 awaited at 2.0 is due at 2.5.
    p.wakeAt = p.time->time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::handle_type h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::RealSeconds;
    p.wakeAt = p.time->unscaledTime + seconds;
}

void WaitUntil::await_suspend(Routine::handle_type h) {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Until;
    p.until = std::move(pred);
}

}  // namespace engine
