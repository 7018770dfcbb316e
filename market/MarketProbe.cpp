/*
 * Passes a goods name to the live market manager, keeps the answer, then refreshes the count and
 * open flag; with no manager the answers become empty, false or 0.
 */
#include "market/MarketProbe.h"

#include "market/MarketManager.h"

namespace game {

void MarketProbe::Refresh() {
    auto m = MarketManager::instance;
    Registered = m ? m->RegisteredCount() : 0;
    Open = m && m->IsOpen();
}

void MarketProbe::AskPath(const std::string& name) {
    ItemName = name;
    auto m = MarketManager::instance;
    Path = m ? m->NpcGetPath(name) : std::string();
    Refresh();
}

void MarketProbe::TakeItem(const std::string& name) {
    ItemName = name;
    auto m = MarketManager::instance;
    Removed = m && m->RemoveItemNamed(name);
    Refresh();
}

}  // namespace game
