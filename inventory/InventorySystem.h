#pragma once
// The slot inventory: two grids, the inventory (TotalSlots slots) and the bag (4 slots), whose
// items the player drags from slot to slot, within and between the grids. Every move is saved
// at once: the inventory list in the saved record's InventoryData (its own place; the owned
// shop items live elsewhere) and the bag list in BagData, the same bag the bag popup shows.
//
// InventorySystem builds the grids and owns the lists, Drop sits on every slot, Drag on every
// item. A move checks its target before it clears the source, so a refused drop loses nothing.

#include "inventory/BagRecords.h"

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"
#include "platform/engine/ui/UiEvents.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

class Drop;

class InventorySystem : public engine::Component {
    SM_COMPONENT(InventorySystem, TotalSlots, InventoryItemSlots, BagItemSlots, ReadInventoryJson,
                 ReadBagJson, InventoryData, SlotItemPrefab, ItemSlotArea, BagSlotArea,
                 InventorySlotPrefab, InventoryItemPrefab, BagData)
  public:
    static constexpr int kBagSlots = 4;

    int32_t TotalSlots = 12;
    std::vector<engine::Handle<engine::GameObject>> InventoryItemSlots;
    std::vector<engine::Handle<engine::GameObject>> BagItemSlots;
    std::string ReadInventoryJson;  // default inventory JSON (a text asset's contents)
    std::string ReadBagJson;        // default bag JSON
    InventoryRoot InventoryData;
    std::string SlotItemPrefab;  // item widget of the bag grid (Drag; child "Image")
    engine::Handle<engine::GameObject> ItemSlotArea;
    engine::Handle<engine::GameObject> BagSlotArea;
    std::string InventorySlotPrefab;  // slot widget (Drop)
    std::string InventoryItemPrefab;  // item widget of the inventory grid
    Root BagData;

    void OnEnable() override;

    void createItemsSlots(int Pos);
    void createBagItemsSlots(int Pos);
    void LoadInventoryTempData();
    void LoadBagTempData();
    void DecodeInventoryToJson();
    void DecodeBagToJson();
    void LoadInventoryItems();
    void LoadBagItems();
    // Writes one entry of a list into the saved list and keeps the result. A bag position
    // outside the bag list is refused (false); the inventory list grows to reach its position.
    bool UpdateSlot(SlotType Type, int Position, std::string name);
    // Write the entries of the working lists changed since they were last read or written.
    void EncodeInventoryToJsonAndSave();
    void EncodeBagToJsonAndSave();

    // Whether an entry of that list can take an item.
    bool CanHold(SlotType Type, int Position) const;
    // The slot widget at a position of a grid, or null.
    engine::GameObject* SlotAt(SlotType Type, int Position) const;

  private:
    void CreateSlot(engine::GameObject* area, SlotType type, int pos,
                    std::vector<engine::Handle<engine::GameObject>>& slots);
    void LoadItems(const std::vector<std::string>& names, SlotType type,
                   const std::vector<engine::Handle<engine::GameObject>>& slots,
                   const std::string& prefab);
    std::string DefaultInventory() const;
    std::string DefaultBag() const;
    // The saved lists as last read or written, to tell this screen's own changes.
    InventoryRoot savedInventory_;
    Root savedBag_;
};

class Drop : public engine::Component, public engine::ui::IDropHandler {
    SM_COMPONENT(Drop, SlotPosition, SlotName, filled, currentSlotType)
  public:
    int32_t SlotPosition = 0;
    std::string SlotName;
    bool filled = false;
    SlotType currentSlotType = SlotType::Inventory;

    void OnDrop(engine::ui::PointerEventData& e) override;
    // The drop step for a dragged item widget.
    void Receive(engine::GameObject& dragged);
};

class Drag : public engine::Component,
             public engine::ui::IBeginDragHandler,
             public engine::ui::IDragHandler,
             public engine::ui::IEndDragHandler {
    SM_COMPONENT(Drag, thisImage, startPosition, SlotPosition, currentSlotType, parent, g, IS, drop,
                 Dropped)
  public:
    engine::Handle<engine::ui::Image> thisImage;
    glm::vec3 startPosition{0.f};
    int32_t SlotPosition = 0;
    SlotType currentSlotType = SlotType::Inventory;
    engine::Handle<engine::GameObject> parent;
    engine::Handle<engine::GameObject> g;
    engine::Handle<InventorySystem> IS;
    engine::Handle<Drop> drop;
    bool Dropped = false;

    void OnEnable() override;
    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

  private:
    void CatchRays(bool on);
};

}  // namespace game
