/*
 * Enters ShopItem in the type registry without adding named operations.
 */
#include "data/DataTypes.h"

#include "data/ShopItem.h"

namespace game {

void RegisterDataTypes(engine::TypeRegistry& types) {
    types.Type<ShopItem>();
}

}  // namespace game
