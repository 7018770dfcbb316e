#pragma once
// The computer's "Prices" app: one row per good of the catalogue with what the store pays for
// it (the wholesale cost the order screen charges) and what it sells for (data/PriceBook.h).
// "-" and "+" step the selling price by a tenth of the catalogue price, "=" puts it back to
// the catalogue price. The rows are built by the computer's screen; this keeps them current.

#include "data/Money.h"
#include "data/ShopItem.h"

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class PriceList : public engine::Component {
    SM_COMPONENT(PriceList, Catalogue, PriceTexts)
  public:
    std::shared_ptr<ShopItemScriptable> Catalogue;
    // One per catalogue good, in catalogue order: the selling price's label.
    std::vector<engine::Handle<engine::ui::Text>> PriceTexts;

    void OnEnable() override;
    // The good's price one step up or down (within the price book's range).
    void Raise(const std::string& name);
    void Lower(const std::string& name);
    void Reset(const std::string& name);
    // Sets a price in cents (scripts; false when out of range).
    bool SetPrice(const std::string& name, int cents);
    void Refresh();

    static money::Cents StepOf(const ShopItem::Item& good);

  private:
    const ShopItem::Item* Good(const std::string& name) const;
    void Step(const std::string& name, int direction);
};

}  // namespace game
