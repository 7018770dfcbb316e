#pragma once
// Three ways for parts of the game to call each other:
//  - AuthoredEvent: listeners set by content (persistent, each bound to a target object), then
//    listeners added at run time; raising runs them in that order and skips a persistent
//    listener whose target is gone.
//  - StaticEvent: a multicast callback with add / remove of a handler.
//  - Slot: a single handler, the last writer winning.

#include "platform/engine/Object.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class AuthoredEvent {
public:
    using Fn = std::function<void(Args...)>;

    // A listener wired by content, bound to the object that receives the call.
    void AddPersistentListener(std::weak_ptr<Object> target, Fn fn) {
        persistent_.push_back({std::move(target), std::move(fn)});
    }
    template <class T>
    void AddPersistentListener(T* target, void (T::*method)(Args...)) {
        std::weak_ptr<Object> w = target->shared_from_this();
        persistent_.push_back({w, [target, method](Args... a) { (target->*method)(a...); }});
    }
    int AddListener(Fn fn) {
        runtime_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(runtime_, [id](const Runtime& r) { return r.id == id; });
    }
    // Removes the run-time listeners; the authored ones stay, as they belong to content.
    void RemoveAllListeners() { runtime_.clear(); }
    int persistentCount() const { return static_cast<int>(persistent_.size()); }
    int listenerCount() const { return static_cast<int>(persistent_.size() + runtime_.size()); }

    void Invoke(Args... args) const {
        auto persistent = persistent_;
        for (auto& p : persistent) {
            auto alive = p.target.lock();
            if (!alive) continue;
            p.fn(args...);
        }
        auto runtime = runtime_;
        for (auto& r : runtime) r.fn(args...);
    }

private:
    struct Persistent {
        std::weak_ptr<Object> target;
        Fn fn;
    };
    struct Runtime {
        int id;
        Fn fn;
    };
    std::vector<Persistent> persistent_;
    std::vector<Runtime> runtime_;
    int nextId_ = 1;
};

template <class... Args>
struct JsonCodec<AuthoredEvent<Args...>> {
    static Json Write(const AuthoredEvent<Args...>& e) { return Json{{"listeners", e.listenerCount()}}; }
    static bool Read(const Json&, AuthoredEvent<Args...>&, const ReadContext&) { return false; }
};

template <class... Args>
class StaticEvent {
public:
    using Fn = std::function<void(Args...)>;

    // Adds a handler identified by (owner, key); adding the same pair twice adds it twice,
    // as multicast delegates do, and removing removes the last one added.
    void Add(const void* owner, const void* key, Fn fn) {
        handlers_.push_back({owner, key, std::move(fn)});
    }
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Add(owner, KeyOf(method), [owner, method](Args... a) { (owner->*method)(a...); });
    }
    void Remove(const void* owner, const void* key) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (it->owner == owner && it->key == key) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        Remove(owner, KeyOf(method));
    }
    bool empty() const { return handlers_.empty(); }
    int count() const { return static_cast<int>(handlers_.size()); }
    void Clear() { handlers_.clear(); }

    // Runs every handler in the order added; an empty event is skipped silently.
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto copy = handlers_;
        for (auto& h : copy) h.fn(args...);
    }

private:
    template <class M>
    static const void* KeyOf(M m) {
        // Distinct member functions of one class have distinct pointers; keep the bytes.
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        const void* k = nullptr;
        std::memcpy(&k, &m, sizeof(k));
        return k;
    }
    struct H {
        const void* owner;
        const void* key;
        Fn fn;
    };
    std::vector<H> handlers_;
};

template <class... Args>
class Slot {
public:
    using Fn = std::function<void(Args...)>;
    void Set(Fn fn) { fn_ = std::move(fn); }
    void Clear() { fn_ = nullptr; }
    bool isSet() const { return static_cast<bool>(fn_); }
    bool Invoke(Args... args) const {
        if (!fn_) return false;
        auto f = fn_;
        f(args...);
        return true;
    }
    // Takes the handler out (leaving the slot empty) and runs it: a one-shot call.
    bool InvokeOnce(Args... args) {
        if (!fn_) return false;
        auto f = std::move(fn_);
        fn_ = nullptr;
        f(args...);
        return true;
    }

private:
    Fn fn_;
};

}  // namespace engine
