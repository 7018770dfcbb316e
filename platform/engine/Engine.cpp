/*
 * Builds one game's services and drives them through each frame. Frame advances the clocks first,
 * then runs input, world, routines and services in a fixed order, with saved changes gathered into
 * one batch. The running engine is held in a thread-local pointer that Scope swaps and puts back,
 * so engines can nest on a thread. Shutdown empties the world before the routines and then
 * persists.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Camera.h"

#include <optional>

namespace engine {

namespace {
// Each thread has its own pointer, so a worker thread sees null until it opens a Scope.
thread_local Engine* tCurrent = nullptr;  // the engine now running (EngineLocal.h)
}  // namespace

Engine* Engine::Current() { return tCurrent; }
Engine::Scope::Scope(Engine& e) : prev_(tCurrent) { tCurrent = &e; }
Engine::Scope::~Scope() {
    if (prev_) tCurrent = prev_;
}
EngineLocals* CurrentLocals() { return tCurrent ? &tCurrent->locals() : nullptr; }
EngineLocals& LocalsOf(Engine& e) { return e.locals(); }

Engine::Engine(EngineConfig cfg)
    : cfg_(std::move(cfg)), random_(cfg_.seed), app_(log_) {
    log_.SetEcho(cfg_.echoLog);
    screen_.width = cfg_.screenWidth;
    screen_.height = cfg_.screenHeight;
    // Captures this, which stays valid because the engine cannot be copied and log_ is declared
    // before the store, so it is destroyed after it.
    auto logFn = [this](const std::string& l) { log_.Write(l); };
    if (cfg_.dataDir.empty()) {
        settings_ = SettingsStore::Open(":memory:", logFn);
    } else {
        std::error_code ec;
        // The error code overload keeps a failure to create the folder from throwing here.
        std::filesystem::create_directories(cfg_.dataDir, ec);
        settings_ = SettingsStore::Open(cfg_.dataDir / "settings.db", logFn);
    }
    resources_ = std::make_unique<Resources>(
        log_, cfg_.assetRoot.empty() ? DefaultAssetRoot() : cfg_.assetRoot);
    // Audio reads the unscaled clock through this pointer, so voice timing ignores timeScale.
    audio_ = std::make_unique<AudioSystem>(&time_.unscaledTime);
    scheduler_ = std::make_unique<Scheduler>(time_, log_);
    world_ = std::make_unique<World>(*this);
    RegisterEngineTypes(types_);
    app_.onPause.Add(this, &persistOnPause_, [this](bool paused) {
        if (paused) Persist();
    });
    tCurrent = this;
}

void Engine::Persist() {
    if (settings_) settings_->Flush();
}

Engine::~Engine() {
    Shutdown();
    if (tCurrent == this) tCurrent = nullptr;
}

void Engine::Shutdown() {
    // The destructor calls this again after an explicit shutdown; the flag makes the second call
    // do nothing.
    if (shutDown_) return;
    shutDown_ = true;
    Scope scope(*this);
    if (world_) world_->Clear();
    if (scheduler_) scheduler_->Clear();
    // Comes last so that settings changed while the world is cleared are flushed too.
    Persist();
}

void Engine::Frame(float dt) {
    Scope scope(*this);
    // A negative step would run the clocks backwards.
    if (dt < 0.f) dt = 0.f;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    if (app_.pinnedClock) app_.pinnedSeconds += dt;

    // One transaction for the frame's saved changes, committed when the frame's own work is
    // done (before it is drawn).
    struct Batch {
        SettingsStore& s;
        explicit Batch(SettingsStore& store) : s(store) { s.BeginBatch(); }
        ~Batch() { s.EndBatch(); }
    };
    // Optional, so the batch can be closed before drawing, yet its destructor still ends it if a
    // step throws.
    std::optional<Batch> batch(std::in_place, *settings_);

    input_.BeginFrame(time_.frameCount);
    for (auto& s : services_) s->PreUpdate();
    world_->RunStarts();

    // Fixed steps follow scaled time; at most a few per frame so a stall cannot snowball.
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02 s, a 0.05 s frame runs two steps and carries 0.01 s over. The
    // small tolerance keeps rounding from putting off a step that is due.
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < 8) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        world_->RunFixedUpdate();
        for (auto& s : services_) s->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        ++steps;
    }
    // On reaching the limit the remaining backlog is dropped, so simulated time falls behind
    // instead of slowing the following frames.
    if (steps == 8) fixedAccumulator_ = 0.0;

    // Runs again so that components added during the fixed steps get their Start before Update.
    world_->RunStarts();
    world_->RunUpdate();
    scheduler_->Tick();
    for (auto& s : services_) s->Update();
    world_->RunLateUpdate();
    for (auto& s : services_) s->LateUpdate();
    world_->EndFrame();
    batch.reset();
    audio_->Poll();
    for (auto& s : services_) s->EndFrame();
}

void RegisterEngineTypes(TypeRegistry& r) {
    r.Type<Camera>();
    r.Type<AudioSource>().Op("Play", &AudioSource::Play).Op("Stop", &AudioSource::Stop);
}

}  // namespace engine
