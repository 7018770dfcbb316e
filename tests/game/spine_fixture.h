#pragma once
// Shared helpers of the spine tests: a headless engine on an in-memory store, run by seconds.

#include "content/Game.h"
#include "core/Constant.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace spine_test {

// A data folder of this test process alone (suites of other checkouts may run at the same time).
inline std::filesystem::path PrivateDataDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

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

// Plays `level` of `mode` on a booted game: chooses them as the menus do and loads the mode's
// scene (the loading screen takes five seconds). True when the mode's scene is active.
inline bool PlayLevel(engine::Engine& eng, game::Modes mode, int level) {
    auto gm = game::GameManager::instance;
    if (!gm) return false;
    gm->CurrentMode = mode;
    game::Constant::CurrentSelectedLevel = level;
    gm->LoadNextLevel();
    Advance(eng, 5.2f);
    return eng.world().activeSceneIndex() == static_cast<int>(mode);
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
