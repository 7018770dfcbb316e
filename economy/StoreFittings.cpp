/*
 * Shows each fitting whose item is owned and hides the others, at Start and on each Refresh.
 */
#include "economy/StoreFittings.h"

#include "economy/EconomySystemManager.h"

namespace game {

bool StoreFittings::Owns(const std::string& id) {
    auto* wallet = EconomySystemManager::instance.get();
    if (!wallet) return false;
    // Purchases are checked first, then the isBought flag in the economy data. Without a wallet
    // nothing counts as owned.
    if (FindItem(wallet->playerBoughtItems.StoreItem, id)) return true;
    if (wallet->Economy)
        for (const auto& tab : wallet->Economy->EconomyData.consumableItems.StoreItem)
            if (const auto* item = FindItem(tab.Items, id)) return item->isBought;
    return false;
}

void StoreFittings::Refresh() {
    for (auto& f : Fittings)
        if (auto* go = f.Object.get()) go->SetActive(Owns(f.ID));
}

}  // namespace game
