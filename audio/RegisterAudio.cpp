/*
 * Hands the engine's own type registry to RegisterAudioTypes, which fills it.
 */
#include "audio/RegisterAudio.h"

#include "audio/AudioTypes.h"

namespace game {

void RegisterAudio(engine::Engine& eng) {
    RegisterAudioTypes(eng.types());
}

}  // namespace game
