#pragma once
// Design events of the game's analytics: straight to the engine's analytics service (nothing
// happens without one), so any folder can count what players do.

#include <string>

namespace engine {
class Engine;
}

namespace game {

void DesignEvent(engine::Engine& eng, const std::string& name);

}  // namespace game
