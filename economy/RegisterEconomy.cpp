/*
 * Registers the component types first, then the painted shop icons, all on the engine passed in.
 */
#include "economy/RegisterEconomy.h"

#include "economy/EconomyTypes.h"
#include "economy/ShopFittings.h"
#include "economy/StoreUIManager.h"

namespace game {

void RegisterEconomy(engine::Engine& eng) {
    RegisterEconomyTypes(eng.types());
    RegisterShopTypes(eng.types());
    content::AddShopArt(eng);
}

}  // namespace game
