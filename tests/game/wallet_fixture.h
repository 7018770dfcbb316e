#pragma once
// The whole game booted headless on an in-memory store, for the wallet, audio and ad tests.
// Settings written before Boot act like a device that already had them.

#include "content/Game.h"
#include "platform/engine/Engine.h"

#include <functional>
#include <memory>

namespace services_test {

inline engine::EngineConfig Config() {
    engine::EngineConfig cfg;
    cfg.headless = true;
    return cfg;
}

// Runs whole 1/60 s frames covering `seconds`.
inline void Run(engine::Engine& eng, float seconds) {
    int frames = static_cast<int>(seconds * 60.f + 0.5f);
    if (frames < 1) frames = 1;
    for (int i = 0; i < frames; ++i) eng.Frame(1.f / 60.f);
}

struct Game {
    std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>(Config());

    // `before` writes settings ahead of the boot; the ad network answers on the next frame.
    explicit Game(const std::function<void(engine::SettingsStore&)>& before = {},
                  bool zeroLatency = true) {
        if (zeroLatency) eng->settings().SetFloat("LocalAds.Latency", 0.f);
        if (before) before(eng->settings());
        game::Boot(*eng);
        Run(*eng, 0.2f);
    }
    ~Game() { eng->Shutdown(); }
    void Wait(float seconds) { Run(*eng, seconds); }
};

}  // namespace services_test
