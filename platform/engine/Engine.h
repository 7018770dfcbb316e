#pragma once
// One running game: its services, its world and the frame loop.
//
// Frame order (see docs/architecture.md):
//   input -> services' PreUpdate (UI pointer events) -> Start of new components ->
//   fixed steps (FixedUpdate, then services' FixedStep: physics and triggers) ->
//   Start -> Update -> timed routines and delayed calls -> services' Update (tweens,
//   navigation) -> LateUpdate -> services' LateUpdate -> end of frame (destroys, scene loads)
//   -> services' EndFrame (rendering).

#include "platform/engine/App.h"
#include "platform/engine/Audio.h"
#include "platform/engine/EngineLocal.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// A platform service that takes part in the frame loop (physics, navigation, UI, tweens,
// rendering). Services run in the order they were added.
class Service {
public:
    virtual ~Service() = default;
    virtual void PreUpdate() {}
    virtual void FixedStep(float dt) { (void)dt; }
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void EndFrame() {}
};

struct EngineConfig {
    bool headless = true;
    uint64_t seed = 1;
    std::filesystem::path dataDir;  // empty: an in-memory settings store
    std::filesystem::path assetRoot;  // empty: DefaultAssetRoot()
    int screenWidth = 1280;
    int screenHeight = 720;
    bool echoLog = false;
};

struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.f;
};

class Engine {
public:
    explicit Engine(EngineConfig cfg);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return cfg_; }
    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    World& world() { return *world_; }
    Scheduler& scheduler() { return *scheduler_; }
    Resources& resources() { return *resources_; }
    Input& input() { return input_; }
    TypeRegistry& types() { return types_; }
    SettingsStore& settings() { return *settings_; }
    Random& random() { return random_; }
    App& app() { return app_; }
    AudioSystem& audio() { return *audio_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    template <class T, class... A>
    T& AddService(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        services_.push_back(std::move(s));
        serviceById_.clear();
        return ref;
    }
    // The first service that is a T (null when none); remembered by type id.
    template <class T>
    T* GetService() const {
        const TypeId id = TypeIdOf<T>();
        if (id < serviceById_.size() && serviceById_[id].known)
            return static_cast<T*>(serviceById_[id].service);
        T* found = nullptr;
        for (auto& s : services_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        if (serviceById_.size() <= id) serviceById_.resize(id + 1);
        serviceById_[id] = {found, true};
        return found;
    }

    // Per-engine state reached by name from game code (platform/engine/EngineLocal.h).
    EngineLocals& locals() { return locals_; }
    // The engine now running, or null. Set by construction and for the length of `Frame`,
    // `Shutdown` and a `Scope`; at their end an earlier current engine comes back (with none
    // earlier this one stays current). Destroying the current engine leaves none.
    static Engine* Current();
    class Scope {
    public:
        explicit Scope(Engine& e);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* prev_;
    };

    // Runs one frame of `dt` seconds of real time. The frame's saved changes are committed
    // together at its end (urgent keys at once), without waiting for the disk.
    void Frame(float dt);
    // Commits every saved change and makes it power-safe before returning (it waits for the
    // disk). The hook for "the app may be gone soon": pausing (`App::SetPaused(true)` calls
    // it), going to the background, closing the window or the page. Shutdown calls it too.
    void Persist();
    // Unloads every scene (kept objects too) and stops all routines: the end of a run.
    void Shutdown();

private:
    char persistOnPause_ = 0;  // the key of the pause handler
    EngineConfig cfg_;
    Log log_;
    Time time_;
    Input input_;
    TypeRegistry types_;
    Random random_;
    App app_;
    Screen screen_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::unique_ptr<Service>> services_;
    struct KnownService {
        void* service = nullptr;
        bool known = false;
    };
    mutable std::vector<KnownService> serviceById_;
    EngineLocals locals_;  // before the world: outlives it, so OnDestroy can still reach it
    std::unique_ptr<World> world_;  // last: destroyed first, while services still exist
    double fixedAccumulator_ = 0.0;
    bool shutDown_ = false;
};

// Registers the engine's own component types and their operations.
void RegisterEngineTypes(TypeRegistry& r);

}  // namespace engine
