#pragma once
// The game's scenes and object templates, built in code.

#include "core/GameEnums.h"
#include "core/LevelManager.h"
#include "platform/engine/Engine.h"

#include <string>
#include <vector>

namespace game::content {

// Build index 0: the run-wide managers with the whole UI shell, and the main-menu camera.
void BuildMainMenuScene(engine::World& world);
// Build indexes 1-3: a mode's gameplay scene with its gameplay and level managers.
void BuildGameplayScene(engine::World& world, Modes mode);
// The level templates under "Levels/" (five per mode).
// Build index 9: the showcase walk through the store (--showcase).
inline constexpr int kShowcaseScene = 9;
void BuildShowcaseScene(engine::World& world);
void RegisterLevelTemplates(engine::Resources& resources);
// The name of a mode's level (0-based), as its level manager knows it.
std::string LevelName(Modes mode, int level);
using game::kLevelsPerMode;
using game::PlayableModes;

// This folder's own part of the game's registration: the run-wide services, the store's
// templates and dressing, the level templates, the UI shell's templates and the scenes.
void RegisterScenes(engine::Engine& eng);

}  // namespace game::content
