#pragma once
// The bag shown as a grid of slots: a fixed number of named entries, each empty or holding one
// item shown by its picture ("ItemsImage/" + name). Tapping an item takes it out of the bag.
//
// InGameInventorySystem is the bag of a gameplay level (its popup opens when an item goes in);
// BagSystem is a plain bag panel. Both read and write the saved bag through savedbag, merging
// their change into what is saved, and refresh their grid slot by slot, so a new item shows
// at once in every bag grid that is up.
//
// A world item that goes into the bag carries the bag component itself: its object's name is
// the item that AddItem puts in. Several bag components may share one slot area (the popup's
// grid); the slots are then created once and shared.

#include "inventory/BagRecords.h"

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace game {

// What both bag components share; the two differ only in the points listed on each.
class BagPanelBase : public engine::Component {
  public:
    int32_t TotalSlots = 4;
    std::string InventorySlotPrefab;  // object template of one empty slot widget
    engine::Handle<engine::GameObject> InventorySlotsArea;
    std::vector<engine::Handle<engine::GameObject>> ItemSlots;
    std::vector<engine::Handle<engine::GameObject>> BagItems;  // kept empty
    // Object template of one item widget: a button with a child "Image" for the picture.
    std::string SlotItemPrefab;
    Root BagData;  // the working bag: the saved bag as last read or written by this component
    // When set and the player already carries this object's name (in the saved bag or the slot
    // inventory) as the component is created, the object switches itself off (a world item
    // that was picked up earlier).
    bool HideWhenInBag = false;
    // Raised after AddItem put this object into the bag (a world item hides itself then).
    engine::AuthoredEvent<> OnAddedToBag;

    static constexpr const char* kBagFullText = "Your bag is full";

    void Awake() override;
    void OnEnable() override;

    void LoadBagTempData();
    void createItemsSlots();
    void decodeBagInventoryJson();
    // Brings the slot widgets in line with BagData, slot by slot: an empty entry clears its
    // slot, a slot already showing its entry keeps its widget, any other slot gets a new one.
    void LoadBagItems();
    // Puts this component's object into the first empty entry of the saved bag.
    void AddItem();
    // Empties entry SlotID of the saved bag (nothing outside the list).
    void RemoveItem(int SlotID);
    void RemoveItemFormBag(engine::GameObject* widget);
    // Writes the entries this component changed since it last read the bag into the saved bag.
    void EncodeBagToJson();

    // Reads the saved bag again and refreshes the grid.
    void Refresh();
    // The name shown in slot i ("" when the slot is empty or missing).
    std::string ShownIn(int slot) const;

  protected:
    virtual const std::string& DefaultBagJson() const = 0;
    virtual bool SetsScale() const = 0;
    virtual bool OpensPopup() const = 0;

  private:
    std::string DefaultText() const;
    void TakeOut(int slot, engine::GameObject* widget);
    void Adopt(const Root& saved);
    Root lastRead_;  // the saved bag when BagData was last taken from it
};

class InGameInventorySystem : public BagPanelBase {
    SM_COMPONENT(InGameInventorySystem, TotalSlots, InventorySlotPrefab, InventorySlotsArea,
                 ItemSlots, BagItems, SlotItemPrefab, ReadBagJson, BagData, HideWhenInBag,
                 OnAddedToBag)
  public:
    std::string ReadBagJson;  // the default bag JSON (a text asset's contents)

    void AddCurrentlyInteractedItem() { AddItem(); }

  protected:
    const std::string& DefaultBagJson() const override { return ReadBagJson; }
    bool SetsScale() const override { return true; }
    bool OpensPopup() const override { return true; }
};

class BagSystem : public BagPanelBase {
    SM_COMPONENT(BagSystem, TotalSlots, InventorySlotPrefab, InventorySlotsArea, ItemSlots,
                 BagItems, SlotItemPrefab, ReadInventroyJson, BagData, HideWhenInBag, OnAddedToBag)
  public:
    using Root = game::Root;
    using InventoryData = game::BagItem;
    std::string ReadInventroyJson;  // the default bag JSON

    void EncodeToJson() { EncodeBagToJson(); }

  protected:
    const std::string& DefaultBagJson() const override { return ReadInventroyJson; }
    bool SetsScale() const override { return false; }
    bool OpensPopup() const override { return false; }
};

}  // namespace game
