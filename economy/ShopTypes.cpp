/*
 * Registers the operations of the shop manager, the details panel and the store fittings with the
 * type registry, each under a text name.
 */
#include "economy/StoreFittings.h"
#include "economy/StoreUIManager.h"

#include "platform/engine/TypeRegistry.h"

namespace game {

// The names are plain strings: renaming a method does not change its text, and callers that use
// the text depend on it staying the same.
void RegisterShopTypes(engine::TypeRegistry& t) {
    using S = StoreUIManager;
    t.Type<S>()
        .Op("Open", &S::Open)
        .Op("OnItemClick", &S::OnItemClick)
        .Op("BuyWithCoin", &S::BuyWithCoin)
        .Op("BuyWithGem", &S::BuyWithGem)
        .Op("BuyWithAd", &S::BuyWithAd)
        .Op("UseItem", &S::UseItem)
        .Op("OpenTab", &S::OpenTab)
        .Op("BuyButtonPressed", &S::BuyButtonPressed)
        .Op("AdButtonPressed", &S::AdButtonPressed)
        .Op("SelectButtonPressed", &S::SelectButtonPressed)
        .Op("TapItem", &S::TapItem)
        .Op("TapOwnedItem", &S::TapOwnedItem);
    t.Type<ObjectDetails>().Op("Init", &ObjectDetails::Init).Op("Close", &ObjectDetails::Close);
    t.Type<StoreFittings>().Op("Refresh", &StoreFittings::Refresh);
}

}  // namespace game
