/*
 * Makes the character store's components known to the type registry and names the methods that can
 * be called through it; CharacterPreviewSwitch and PreviewFraming are registered without any.
 */
#include "inventory/CharacterStore.h"

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterCharacterStoreTypes(engine::TypeRegistry& t) {
    t.Type<CharacterStore>()
        .Op("Change", &CharacterStore::Change)
        .Op("ChangeTo", &CharacterStore::ChangeTo);
    t.Type<WornBag>().Op("Show", &WornBag::Show);
    t.Type<CharacterPreviewSwitch>();
    t.Type<PreviewFraming>();
    t.Type<CharacterRotationInStore>().Op("RotateCharacter",
                                          &CharacterRotationInStore::RotateCharacter);
}

}  // namespace game
