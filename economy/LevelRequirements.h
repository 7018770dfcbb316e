#pragma once
// The level-requirement popup: a level starts only once the shop items it needs are owned;
// otherwise the missing ones are listed and the buy button leads to the main store.

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"

#include <cstdint>
#include <string>

namespace game {

class LevelRequirements : public engine::Component {
    SM_COMPONENT(LevelRequirements, StoreItemPrefab, ItemPanelArea, BuyTheseItems)
  public:
    std::string StoreItemPrefab;  // template path of an item card
    engine::Handle<engine::GameObject> ItemPanelArea;
    engine::Handle<engine::ui::Button> BuyTheseItems;

    // Wires the buy button (once, however often the popup is shown).
    void OnEnable() override;
    void OnDisable() override;

    // Starts the level when it needs nothing that is not owned; else lists what is missing.
    void CheckRequriments(int32_t Level);

  private:
    void BuyPressed();
    int buyListener_ = -1;
};

}  // namespace game
