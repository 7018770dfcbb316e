#pragma once
// Asks the scene's market manager the questions customers and the checkout ask, and keeps the
// answers in reflected fields so tools and scenario scripts can read them.

#include "platform/engine/Object.h"

#include <string>

namespace game {

class MarketProbe : public engine::Component {
    SM_COMPONENT(MarketProbe, ItemName, Path, Removed, Registered, Open)

  public:
    std::string ItemName;  // the goods last asked about
    std::string Path;      // NpcGetPath's answer
    bool Removed = false;  // RemoveItemFromRack's answer
    int Registered = 0;    // pieces registered on shelves at the last question
    bool Open = false;     // the store was open at the last question

    void AskPath(const std::string& name);
    void TakeItem(const std::string& name);
    void Refresh();
};

}  // namespace game
