#pragma once
// Shared helpers of the spine tests: a headless engine on an in-memory store, run by seconds.

#include "content/Game.h"
#include "core/Constant.h"
#include "core/EventsManager.h"
#include "platform/engine/Engine.h"

#include <memory>

namespace spine_test {

inline engine::EngineConfig Config() {
    engine::EngineConfig cfg;
    cfg.headless = true;
    return cfg;  // no data folder: the settings store lives in memory
}

// Runs whole 1/60 s frames covering `seconds`.
inline void Advance(engine::Engine& eng, float seconds) {
    int frames = static_cast<int>(seconds * 60.f + 0.5f);
    if (frames < 1) frames = 1;
    for (int i = 0; i < frames; ++i) eng.Frame(1.f / 60.f);
}

// The whole game, booted into the main menu.
struct BootedGame {
    std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>(Config());
    BootedGame() {
        game::Boot(*eng);
        Advance(*eng, 0.1f);
    }
    ~BootedGame() { eng->Shutdown(); }
};

}  // namespace spine_test
