#pragma once
// Runs the timed routines and delayed calls of components, once per frame.

#include "platform/engine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Log;
struct Time;

class Scheduler {
public:
    Scheduler(const Time& t, Log& log) : time_(&t), log_(&log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    int Start(Component& owner, Routine r);
    void Stop(int id);
    void StopAll(const Component* owner);
    size_t routineCount() const;

    void Invoke(Component& owner, std::string key, std::function<void()> fn, float delay, float rate);
    void Cancel(const Component* owner, const std::string& key);  // empty key: all of owner's
    bool IsInvoking(const Component* owner, const std::string& key) const;

    // Resumes the routines whose wait is over and runs the calls that are due.
    void Tick();
    void Clear();

private:
    struct RoutineEntry {
        int id;
        std::weak_ptr<Component> owner;
        const Component* raw;
        Routine::handle_type h;
        bool stop = false;  // stopped while it was running; destroyed once it yields
    };
    struct InvokeEntry {
        std::weak_ptr<Component> owner;
        const Component* raw;
        std::string key;
        std::function<void()> fn;
        double due;
        float rate;
        bool dead = false;
    };
    void Drop(RoutineEntry& e);

    const Time* time_;
    Log* log_;
    int nextId_ = 1;
    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    Routine::handle_type running_{};
};

}  // namespace engine
