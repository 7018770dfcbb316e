/*
 * Steps coroutines and timed calls for components, holding the owners weakly so that no entry
 * keeps a component alive. Start steps a routine once right away and stores it only if it has not
 * finished; Tick steps the stored ones, then makes the calls that are due. Stop and Cancel empty
 * or mark entries in place, and Tick erases them after its loops, so indices hold while user code
 * runs.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace engine {

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& e : routines_) Drop(e);
    routines_.clear();
    invokes_.clear();
}

void Scheduler::Drop(RoutineEntry& e) {
    if (e.h && e.h == running_) {
        e.stop = true;  // cannot destroy a frame that is executing
        return;
    }
    if (e.h) e.h.destroy();
    // An empty handle marks the entry as finished: Tick skips and later erases it, and
    // routineCount leaves it out.
    e.h = {};
}

static void ReportError(Log& log, const Component* owner, std::exception_ptr err) {
    try {
        std::rethrow_exception(err);
    } catch (const std::exception& ex) {
        log.Info("Exception in routine of {}: {}", owner ? owner->TypeName() : "?", ex.what());
    } catch (...) {
        log.Info("Exception in routine of {}", owner ? owner->TypeName() : "?");
    }
}

// Returns 0 for an invalid routine; real ids start at 1. A routine that finishes in its first step
// still gets an id, which then matches no entry.
int Scheduler::Start(Component& owner, Routine r) {
    if (!r.valid()) return 0;
    auto h = r.release();
    int id = nextId_++;
    if (Routine::Step(h, *time_)) {
        if (h.promise().error) ReportError(*log_, &owner, h.promise().error);
        h.destroy();
        return id;
    }
    routines_.push_back({id, std::static_pointer_cast<Component>(owner.shared_from_this()), &owner, h});
    return id;
}

void Scheduler::Stop(int id) {
    for (auto& e : routines_)
        if (e.id == id) Drop(e);
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& e : routines_)
        if (e.raw == owner) Drop(e);
}

size_t Scheduler::routineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (e.h) ++n;
    return n;
}

void Scheduler::Invoke(Component& owner, std::string key, std::function<void()> fn, float delay,
                       float rate) {
    // A negative delay counts as 0. The due time is in scaled time, so a timeScale of 0 holds the
    // call back.
    invokes_.push_back({std::static_pointer_cast<Component>(owner.shared_from_this()), &owner,
                        std::move(key), std::move(fn), time_->time + std::max(0.f, delay), rate});
}

void Scheduler::Cancel(const Component* owner, const std::string& key) {
    for (auto& e : invokes_)
        if (e.raw == owner && (key.empty() || e.key == key)) e.dead = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& key) const {
    for (auto& e : invokes_)
        if (!e.dead && e.raw == owner && (key.empty() || e.key == key) && !e.owner.expired())
            return true;
    return false;
}

void Scheduler::Tick() {
    // Routines: entries added while ticking are appended and wait for the next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto h = routines_[i].h;
        if (!h) continue;
        // Holding the owner for the whole step keeps the component alive even if the routine
        // causes its removal.
        auto owner = routines_[i].owner.lock();
        if (!owner) {
            Drop(routines_[i]);
            continue;
        }
        running_ = h;
        bool finished = Routine::Step(h, *time_);
        running_ = {};
        // The routine may have stopped itself (or been stopped) while it ran.
        if (finished && h.promise().error && !routines_[i].stop)
            ReportError(*log_, owner.get(), h.promise().error);
        if (finished || routines_[i].stop) Drop(routines_[i]);
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.h; });

    // Delayed calls, in the order they fall due.
    size_t m = invokes_.size();
    for (size_t i = 0; i < m; ++i) {
        if (invokes_[i].dead) continue;
        if (invokes_[i].owner.expired()) {
            invokes_[i].dead = true;
            continue;
        }
        if (time_->time < invokes_[i].due) continue;
        auto fn = invokes_[i].fn;  // the call may add entries and reallocate
        // Rescheduled before the call, so fn can still cancel its own repeats. The next due time
        // builds on the last one, not on the current time: due 1.0 with rate 0.5, reached at 2.2,
        // fires once and becomes 1.5, then fires again next Tick until it has caught up.
        if (invokes_[i].rate > 0.f)
            invokes_[i].due += invokes_[i].rate;
        else
            invokes_[i].dead = true;
        try {
            fn();
        } catch (const std::exception& ex) {
            log_->Info("Exception in delayed call: {}", ex.what());
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

}  // namespace engine
