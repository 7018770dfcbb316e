/*
 * Builds two slot grids from the saved lists and keeps those lists in step as item widgets are
 * dragged. Enabling the system rebuilds the slots, reads the lists and fills the slots by index. A
 * drag frees its slot and lifts the item onto a temporary carrier; a slot that accepts it rewrites
 * the list entries through UpdateSlot, otherwise the end of the drag takes the item home. Slot
 * index, Drop position and list index are one number, and the widget's object name is the item
 * name that gets saved.
 */
#include "inventory/InventorySystem.h"

#include "inventory/ItemWidgets.h"
#include "inventory/SavedBag.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"

#include <algorithm>

namespace game {

namespace {

template <class List, class F>
std::vector<std::string> Names(const List& list, F name) {
    std::vector<std::string> out;
    for (auto& e : list) out.push_back(name(e));
    return out;
}

// Hides and destroys every child: the grid's layout stops counting them at once.
void ClearChildren(engine::GameObject* area) {
    if (!area) return;
    for (auto& c : area->children()) {
        c->SetActive(false);
        area->world().Destroy(c.get());
    }
}

}  // namespace

// ---------------------------------------------------------------- InventorySystem

std::string InventorySystem::DefaultInventory() const {
    return ReadInventoryJson.empty() ? savedbag::DefaultJson(engine(), kDefaultInventoryJson)
                                     : ReadInventoryJson;
}

std::string InventorySystem::DefaultBag() const {
    return ReadBagJson.empty() ? savedbag::DefaultJson(engine(), kDefaultBagJson) : ReadBagJson;
}

// The order matters: the handle lists are emptied before new slots are appended, or index 0 would
// still mean an old slot. Slots exist before items go into them, and each list is decoded before
// its loader reads it.
void InventorySystem::OnEnable() {
    ClearChildren(ItemSlotArea.get());
    ClearChildren(BagSlotArea.get());
    InventoryItemSlots.clear();
    BagItemSlots.clear();
    for (int i = 0; i < TotalSlots; ++i) createItemsSlots(i);
    for (int i = 0; i < kBagSlots; ++i) createBagItemsSlots(i);
    LoadInventoryTempData();
    DecodeInventoryToJson();
    LoadInventoryItems();
    LoadBagTempData();
    DecodeBagToJson();
    LoadBagItems();
}

// Positions must be created in rising order from 0, because a slot's index in the vector is later
// taken as its position. Without an area or a created object nothing is appended.
void InventorySystem::CreateSlot(engine::GameObject* area, SlotType type, int pos,
                                 std::vector<engine::Handle<engine::GameObject>>& slots) {
    if (!area) return;
    engine::GameObject* slot = world().Instantiate(InventorySlotPrefab, {}, {1, 0, 0, 0}, area);
    if (!slot) return;
    slot->transform().setLocalScale(glm::vec3(1.f));
    slot->setName("Slot" + std::to_string(pos));
    slots.push_back(engine::Handle<engine::GameObject>(slot));
    if (auto* d = slot->GetComponent<Drop>()) {
        d->SlotPosition = pos;
        d->currentSlotType = type;
    }
}

void InventorySystem::createItemsSlots(int Pos) {
    CreateSlot(ItemSlotArea.get(), SlotType::Inventory, Pos, InventoryItemSlots);
}

void InventorySystem::createBagItemsSlots(int Pos) {
    CreateSlot(BagSlotArea.get(), SlotType::Bag, Pos, BagItemSlots);
}

void InventorySystem::LoadInventoryTempData() {
    InventoryRoot saved = savedbag::ReadInventory(engine(), DefaultInventory());
    engine().log().Info("Player pref{}", engine::ToJsonText(saved));
}

void InventorySystem::LoadBagTempData() {
    savedbag::ReadBag(engine(), DefaultBag());
}

// Working list and baseline start out equal; the later merge is given both, so a difference
// between them marks a change made here.
void InventorySystem::DecodeInventoryToJson() {
    InventoryData = savedbag::ReadInventory(engine(), DefaultInventory());
    savedInventory_ = InventoryData;
}

void InventorySystem::DecodeBagToJson() {
    BagData = savedbag::ReadBag(engine(), DefaultBag());
    savedBag_ = BagData;
}

// Pairs names with slots by index and stops at the shorter list: 3 names over 12 slots touch slots
// 0 to 2. An empty name leaves its slot empty.
void InventorySystem::LoadItems(const std::vector<std::string>& names, SlotType type,
                                const std::vector<engine::Handle<engine::GameObject>>& slots,
                                const std::string& prefab) {
    const size_t n = std::min(names.size(), slots.size());
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* slot = slots[i].get();
        if (names[i].empty() || !slot) continue;
        // Slot by slot: a slot that already shows an item keeps it, the others still fill.
        if (itemwidgets::HeldBy(*slot)) continue;
        engine::GameObject* item = world().Instantiate(prefab, {}, {1, 0, 0, 0}, slot);
        if (!item) continue;
        auto* d = slot->GetComponent<Drop>();
        // Slot and item are tied together here: filled makes the slot refuse other items, and
        // drag->drop lets a later drag free this very slot.
        if (d) d->filled = true;
        if (auto* drag = item->GetComponent<Drag>()) {
            drag->drop = engine::Handle<Drop>(d);
            drag->SlotPosition = static_cast<int32_t>(i);
            drag->currentSlotType = type;
        }
        item->setName(names[i]);
        itemwidgets::Centre(*item, true);
        itemwidgets::ShowPicture(*item, names[i]);
    }
}

void InventorySystem::LoadInventoryItems() {
    engine().log().Info("Loading items");
    LoadItems(Names(InventoryData.Inventory, [](auto& e) { return e.Name; }), SlotType::Inventory,
              InventoryItemSlots, InventoryItemPrefab);
}

void InventorySystem::LoadBagItems() {
    LoadItems(Names(BagData.BagItems, [](auto& e) { return e.Name; }), SlotType::Bag, BagItemSlots,
              SlotItemPrefab);
}

// The bag is bounded by its list, not by its slots: with 3 entries, position 3 is refused even
// though a fourth slot is drawn. The inventory takes any position from 0 up.
bool InventorySystem::CanHold(SlotType Type, int Position) const {
    if (Position < 0) return false;
    switch (Type) {
        case SlotType::Bag:
            return Position < static_cast<int>(BagData.BagItems.size());
        case SlotType::Inventory:
            return true;
    }
    return false;
}

bool InventorySystem::UpdateSlot(SlotType Type, int Position, std::string name) {
    if (!CanHold(Type, Position)) return false;
    const auto at = static_cast<size_t>(Position);
    switch (Type) {
        case SlotType::Bag: {
            bool written = false;
            BagData = savedbag::EditBag(engine(), DefaultBag(), [&](Root& bag) {
                // Checked again because the list EditBag hands in need not be as long as the
                // BagData that CanHold looked at; written then stays false.
                if (at >= bag.BagItems.size()) return;
                bag.BagItems[at].Name = name;
                written = true;
            });
            savedBag_ = BagData;
            return written;
        }
        case SlotType::Inventory:
            InventoryData =
                savedbag::EditInventory(engine(), DefaultInventory(), [&](InventoryRoot& inv) {
                    // Position 7 on a list of 3 grows it to 8 entries, with 3 to 6 default-made in
                    // between.
                    if (inv.Inventory.size() <= at) inv.Inventory.resize(at + 1);
                    inv.Inventory[at].Name = name;
                });
            savedInventory_ = InventoryData;
            return true;
    }
    return false;
}

void InventorySystem::EncodeInventoryToJsonAndSave() {
    InventoryData =
        savedbag::MergeInventory(engine(), DefaultInventory(), savedInventory_, InventoryData);
    // With the merged result as the new baseline, the same differences do not count again at the
    // next save.
    savedInventory_ = InventoryData;
}

void InventorySystem::EncodeBagToJsonAndSave() {
    BagData = savedbag::MergeBag(engine(), DefaultBag(), savedBag_, BagData);
    savedBag_ = BagData;
}

engine::GameObject* InventorySystem::SlotAt(SlotType Type, int Position) const {
    const auto& slots = Type == SlotType::Bag ? BagItemSlots : InventoryItemSlots;
    if (Position < 0 || Position >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<size_t>(Position)].get();
}

// ---------------------------------------------------------------- Drop

void Drop::OnDrop(engine::ui::PointerEventData& e) {
    if (engine::GameObject* dragged = e.pointerDrag.get()) Receive(*dragged);
}

// Refuses first, then moves the widget, clears the old list entry and writes the new one. The
// item's former slot was freed when the drag began, so putting it back there is accepted too.
// Without an InventorySystem the widget still moves, but no list is written.
void Drop::Receive(engine::GameObject& dragged) {
    auto* drag = dragged.GetComponent<Drag>();
    if (filled || !drag) return;
    InventorySystem* is = drag->IS.get();
    // The target is checked before the source is cleared: a refused move changes nothing.
    if (is && !is->CanHold(currentSlotType, SlotPosition)) return;
    engine().log().Info("{}", dragged.name());
    drag->drop = handle<Drop>();
    // Tells OnEndDrag to leave the item here, so the drop has to arrive before the end of the
    // drag.
    drag->Dropped = true;
    dragged.SetParent(&gameObject(), false);
    itemwidgets::Centre(dragged, true);
    drag->startPosition = glm::vec3(0.f);
    if (is) {
        // Only an entry that still holds this item is cleared.
        const std::string name = dragged.name();
        const bool inBag = drag->currentSlotType == SlotType::Bag;
        // Clamping only serves the index test; UpdateSlot still gets the raw position and refuses
        // a negative one.
        const auto old = static_cast<size_t>(std::max(drag->SlotPosition, 0));
        const bool stillThere =
            inBag ? old < is->BagData.BagItems.size() && is->BagData.BagItems[old].Name == name
                  : old < is->InventoryData.Inventory.size() &&
                        is->InventoryData.Inventory[old].Name == name;
        if (stillThere) is->UpdateSlot(drag->currentSlotType, drag->SlotPosition, "");
    }
    drag->SlotPosition = SlotPosition;
    drag->currentSlotType = currentSlotType;
    // Written after the old entry is cleared: for an item dropped back on its own slot both calls
    // hit the same entry, and the other order would erase it.
    if (is) is->UpdateSlot(currentSlotType, SlotPosition, dragged.name());
    filled = true;
}

// ---------------------------------------------------------------- Drag

void Drag::OnEnable() {
    IS = engine::Handle<InventorySystem>(world().FindObjectOfType<InventorySystem>());
}

void Drag::Start() {
    thisImage = engine::Handle<engine::ui::Image>(gameObject().GetComponent<engine::ui::Image>());
}

// While its graphics ignore rays, the item cannot hide the slot beneath the pointer, which is what
// receives the drop.
void Drag::CatchRays(bool on) {
    for (auto* gr : gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
        gr->raycastTarget = on;
}

// Frees the source slot and notes where the item came from, in case no slot takes it. The item
// itself stays put until OnDrag moves it onto the carrier.
void Drag::OnBeginDrag(engine::ui::PointerEventData&) {
    if (Drop* d = drop.get()) d->filled = false;
    Dropped = false;
    InventorySystem* is = IS.get();
    engine::GameObject* host = is ? &is->gameObject() : gameObject().parent();
    engine::GameObject* carrier = nullptr;
    world().Construct([&] {
        carrier = &world().CreateObject("g", host);
        auto& rt = carrier->AddComponent<engine::ui::RectTransform>();
        rt.Stretch();
    });
    g = engine::Handle<engine::GameObject>(carrier);
    parent = engine::Handle<engine::GameObject>(gameObject().parent());
    if (auto* rt = gameObject().GetComponent<engine::ui::RectTransform>())
        startPosition = glm::vec3(rt->anchoredPosition, 0.f);
    CatchRays(false);
}

void Drag::OnDrag(engine::ui::PointerEventData& e) {
    engine::GameObject* carrier = g.get();
    if (!carrier) return;
    // Done on the first move and skipped afterwards; the parent changes before the position is
    // set, because an anchored position is relative to the parent.
    if (gameObject().parent() != carrier) gameObject().SetParent(carrier, false);
    if (auto* rt = gameObject().GetComponent<engine::ui::RectTransform>())
        rt->SetScreenPosition(e.position);
}

void Drag::OnEndDrag(engine::ui::PointerEventData&) {
    // No slot took the item, so its parent, position and filled mark go back to what they were
    // before the drag; the saved lists were not touched.
    if (!Dropped) {
        if (engine::GameObject* home = parent.get()) gameObject().SetParent(home, false);
        if (auto* rt = gameObject().GetComponent<engine::ui::RectTransform>())
            rt->anchoredPosition = glm::vec2(startPosition);
        if (Drop* d = drop.get()) d->filled = true;
    }
    CatchRays(true);
    // Runs after the item has been moved to a slot, so that it does not go down with the carrier.
    if (engine::GameObject* carrier = g.get()) world().Destroy(carrier);
    g.reset();
}

}  // namespace game
