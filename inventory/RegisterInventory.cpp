/*
 * Registers the types, then the templates and art, and finally adds a player fitting named "Body"
 * that builds the character's body from the player's root and camera.
 */
#include "inventory/RegisterInventory.h"

#include "inventory/BagScreens.h"
#include "inventory/CharacterModels.h"
#include "inventory/CharacterStore.h"
#include "inventory/InventoryTypes.h"
#include "player/PlayerContent.h"

namespace game {

void RegisterInventory(engine::Engine& eng) {
    RegisterInventoryTypes(eng.types());
    RegisterCharacterStoreTypes(eng.types());
    content::AddBagTemplates(eng);
    content::AddCharacterArt(eng);
    AddPlayerFitting(eng, "Body",
                     [](const PlayerParts& p) { content::AddPlayerBody(p.root, p.camera); });
}

}  // namespace game
