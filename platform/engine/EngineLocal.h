#pragma once
// State that belongs to one running engine but is reached by name from game code: the managers'
// `instance` references, the game-wide events and single-handler slots.
//
// Each engine owns an `EngineLocals` (one value per type, made on first use, destroyed with the
// engine after its world). The names game code uses (`GameManager::instance`,
// `EventsManager::OnLevelCompleted`) are stateless proxies that resolve through the engine that
// is running: the one whose `Frame` is on the stack, the one most recently constructed, or the
// one a caller from outside names with `Engine::Scope`. That "current engine" (one pointer per
// thread, engine/Engine.cpp) is the only process-wide state; two engines in one process never
// see each other's managers or handlers. With no engine running every proxy reads as empty.

#include "platform/engine/Object.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// One value of each type, owned by one engine.
class EngineLocals {
  public:
    template <class T>
    T& Get() {
        if (T* t = Find<T>()) return *t;
        auto made = std::make_shared<T>();
        T& ref = *made;
        entries_.push_back({Key<T>(), std::move(made)});
        return ref;
    }
    template <class T>
    T* Find() const {
        for (const auto& e : entries_)
            if (e.key == Key<T>()) return static_cast<T*>(e.value.get());
        return nullptr;
    }

  private:
    template <class T>
    static inline const char kKey = 0;
    template <class T>
    static const void* Key() {
        return &kKey<T>;
    }
    struct Entry {
        const void* key;
        std::shared_ptr<void> value;
    };
    std::vector<Entry> entries_;
};

// The locals of the engine now running (null when none runs), and of a given engine.
EngineLocals* CurrentLocals();
EngineLocals& LocalsOf(Engine& e);

// A manager's `instance`: reads the reference kept by the running engine; null once the manager
// is gone or when no engine runs. `In(engine)` is that engine's reference (the first-wins claim
// writes it).
template <class T>
class Instance {
  public:
    static Handle<T>& In(Engine& e) { return LocalsOf(e).Get<Box>().handle; }

    Handle<T> handle() const {
        EngineLocals* l = CurrentLocals();
        if (!l) return {};
        Box* b = l->Find<Box>();
        return b ? b->handle : Handle<T>{};
    }
    T* get() const { return handle().get(); }
    operator Handle<T>() const { return handle(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* o) const { return get() == o; }
    // Set or clear the running engine's reference (a component's Awake and OnDestroy run with
    // their own engine current).
    const Instance& operator=(const Handle<T>& h) const {
        if (EngineLocals* l = CurrentLocals()) l->Get<Box>().handle = h;
        return *this;
    }
    void reset() const { *this = Handle<T>{}; }

  private:
    struct Box {
        Handle<T> handle;
    };
};

// A value (an event, a slot) of which each engine has its own; `Tag` tells apart two values of
// one type. The event and slot calls forward to the running engine's value and do nothing
// (reading as empty) when no engine runs.
template <class V, class Tag = V>
class PerEngine {
  public:
    static V& In(Engine& e) { return LocalsOf(e).Get<Box>().value; }
    V* get() const {
        EngineLocals* l = CurrentLocals();
        return l ? &l->Get<Box>().value : nullptr;
    }
    V* operator->() const { return get(); }

    template <class... A>
    void Add(A&&... a) const {
        if (V* v = get()) v->Add(std::forward<A>(a)...);
    }
    template <class... A>
    void Remove(A&&... a) const {
        if (V* v = get()) v->Remove(std::forward<A>(a)...);
    }
    template <class F>
    void Set(F&& f) const {
        if (V* v = get()) v->Set(std::forward<F>(f));
    }
    void Clear() const {
        if (V* v = get()) v->Clear();
    }
    template <class... A>
    decltype(auto) Invoke(A&&... a) const {
        return Call([](V& v, auto&&... b) { return v.Invoke(std::forward<decltype(b)>(b)...); },
                    std::forward<A>(a)...);
    }
    template <class... A>
    decltype(auto) InvokeOnce(A&&... a) const {
        return Call([](V& v, auto&&... b) { return v.InvokeOnce(std::forward<decltype(b)>(b)...); },
                    std::forward<A>(a)...);
    }
    int count() const {
        V* v = get();
        return v ? v->count() : 0;
    }
    bool empty() const {
        V* v = get();
        return !v || v->empty();
    }
    bool isSet() const {
        V* v = get();
        return v && v->isSet();
    }

  private:
    struct Box {
        V value;
    };
    template <class F, class... A>
    decltype(auto) Call(F f, A&&... a) const {
        using R = decltype(f(std::declval<V&>(), std::forward<A>(a)...));
        V* v = get();
        if constexpr (std::is_void_v<R>) {
            if (v) f(*v, std::forward<A>(a)...);
        } else {
            return v ? f(*v, std::forward<A>(a)...) : R{};
        }
    }
};

// A plain value (a number carried between scenes) of which each engine has its own; reads as
// V{} and ignores writes when no engine runs.
template <class V, class Tag>
class PerEngineValue {
  public:
    static V& In(Engine& e) { return PerEngine<V, Tag>::In(e); }
    operator V() const {
        V* v = slot_.get();
        return v ? *v : V{};
    }
    const PerEngineValue& operator=(V x) const {
        if (V* v = slot_.get()) *v = x;
        return *this;
    }
    const PerEngineValue& operator+=(V x) const {
        if (V* v = slot_.get()) *v += x;
        return *this;
    }

  private:
    PerEngine<V, Tag> slot_;
};

// Reflected as what the running engine holds.
template <class T>
struct JsonCodec<Instance<T>> {
    static Json Write(const Instance<T>& i) { return JsonCodec<Handle<T>>::Write(i.handle()); }
    static bool Read(const Json&, Instance<T>&, const ReadContext&) { return false; }
};
template <class V, class Tag>
struct JsonCodec<PerEngine<V, Tag>> {
    static Json Write(const PerEngine<V, Tag>& p) {
        if (V* v = p.get()) return JsonCodec<V>::Write(*v);
        return nullptr;
    }
    static bool Read(const Json&, PerEngine<V, Tag>&, const ReadContext&) { return false; }
};

}  // namespace engine
