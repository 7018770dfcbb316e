/*
 * Asks the settings store anew on each call; nothing is cached here.
 */
#include "core/TutorialHooks.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"

namespace game {

bool TutorialHooks::Finished(engine::Engine& eng) {
    return engine::ReadSavedFlag(eng.settings(), &eng.log(), kFinishKey, "finished tutorial");
}

}  // namespace game
