/*
 * Registers the player's component types and camera types, then adds the player's template to the
 * same engine.
 */
#include "player/RegisterPlayer.h"

#include "player/CameraTypes.h"
#include "player/PlayerContent.h"
#include "player/PlayerTypes.h"

namespace game {

void RegisterPlayer(engine::Engine& eng) {
    RegisterPlayerTypes(eng.types());
    RegisterCameraTypes(eng.types());
    AddPlayerTemplate(eng);
}

}  // namespace game
