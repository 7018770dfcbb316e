#pragma once
// The computer's "Prices" app: one row per good of the catalogue with what the store pays for
// it (the wholesale cost the order screen charges) and what it sells for (data/PriceBook.h).
// "-" and "+" step the selling price by a tenth of the catalogue price, "=" puts it back to
// the catalogue price. The rows are built by the computer's screen; this keeps them current.
//
// The price tag on a shelf edge opens the same editor for its one good (PriceTagEditor, on the
// HUD): one such row and "Done".

#include "data/Money.h"
#include "data/ShopItem.h"

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class PriceList : public engine::Component {
    SM_COMPONENT(PriceList, Catalogue, Rows, PriceTexts)
  public:
    std::shared_ptr<ShopItemScriptable> Catalogue;
    std::vector<std::string> Rows;  // the good of each row, in order
    // One per row: the selling price's label.
    std::vector<engine::Handle<engine::ui::Text>> PriceTexts;
    // After the player changed a price here (the shelf tags show it at once).
    std::function<void()> Changed;

    void OnEnable() override;
    // The good's price one step up or down (within the price book's range).
    void Raise(const std::string& name);
    void Lower(const std::string& name);
    void Reset(const std::string& name);
    // Sets a price in cents (scripts; false when out of range).
    bool SetPrice(const std::string& name, int cents);
    void Refresh();

    static money::Cents StepOf(const ShopItem::Item& good);

  protected:
    const ShopItem::Item* Good(const std::string& name) const;

  private:
    void Step(const std::string& name, int direction);
    void Tell();
};

// The editor a shelf's price tag opens (on the HUD, beside the day's board): a panel with the
// good's name, its cost, its price with "-", "+" and "=", and "Done". It frees the pointer
// while shown.
class PriceTagEditor : public PriceList {
    SM_COMPONENT(PriceTagEditor, instance, Catalogue, Rows, PriceTexts, Panel, NameText, CostText)
  public:
    static inline engine::Instance<PriceTagEditor> instance;
    engine::Handle<engine::GameObject> Panel;
    engine::Handle<engine::ui::Text> NameText;
    engine::Handle<engine::ui::Text> CostText;

    void Awake() override;
    void OnDestroy() override;
    // Opens on the good (false, nothing shown, for a good the catalogue does not have);
    // `changed` runs after each change of its price.
    bool Edit(const std::string& name, std::function<void()> changed = {});
    // Script form.
    bool Open(const std::string& name) { return Edit(name); }
    void Close();
};

}  // namespace game
