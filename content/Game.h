#pragma once
// The game's composition root: every type, template, scene and service the game is made of.

#include "platform/engine/Engine.h"
#include "platform/engine/script/ScriptRunner.h"

namespace game {

// Registers the game's services, component types, object templates and scenes.
void RegisterGame(engine::Engine& eng);
// Registers everything and loads the main-menu scene (build index 0).
void Boot(engine::Engine& eng);
// Starts the game in the showcase scene instead of the main menu.
void BootShowcase(engine::Engine& eng);
// Script hooks for the game (message box, analytics, ads, player, UI points).
engine::script::Host MakeScriptHost(engine::EngineConfig cfg);

}  // namespace game
