#include "inventory/BagSystem.h"

#include "core/GameManager.h"
#include "inventory/ItemWidgets.h"
#include "inventory/SavedBag.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace game {

namespace {

bool Holds(const Root& bag, const std::string& name) {
    return std::any_of(bag.BagItems.begin(), bag.BagItems.end(),
                       [&](const BagItem& b) { return b.Name == name; });
}

// Whether the player already carries `name`: in the bag or moved on into the slot inventory.
bool Carried(engine::Engine& eng, const Root& bag, const std::string& name) {
    if (Holds(bag, name)) return true;
    const auto inventory = savedbag::ReadInventory(eng, "").Inventory;
    return std::any_of(inventory.begin(), inventory.end(),
                       [&](const InventoryItems& i) { return i.Name == name; });
}

// Every bag grid that is up shows the saved bag again.
void RefreshShownBags(engine::World& world) {
    for (auto* b : world.FindObjectsOfType<InGameInventorySystem>())
        if (b->InventorySlotsArea) b->Refresh();
    for (auto* b : world.FindObjectsOfType<BagSystem>())
        if (b->InventorySlotsArea) b->Refresh();
}

}  // namespace

std::string BagPanelBase::DefaultText() const {
    const std::string& authored = DefaultBagJson();
    return authored.empty() ? savedbag::DefaultJson(engine(), kDefaultBagJson) : authored;
}

void BagPanelBase::Awake() {
    LoadBagTempData();
    for (int i = 0; i < TotalSlots; ++i) createItemsSlots();
    decodeBagInventoryJson();
    if (HideWhenInBag && Carried(engine(), BagData, gameObject().name()))
        gameObject().SetActive(false);
}

void BagPanelBase::OnEnable() {
    // What other writers saved since this component last read the bag shows too.
    Refresh();
}

void BagPanelBase::LoadBagTempData() {
    savedbag::ReadBag(engine(), DefaultText());
}

void BagPanelBase::createItemsSlots() {
    engine::GameObject* area = InventorySlotsArea.get();
    if (!area) return;
    // A slot area shared with another bag component already has its slots.
    const int index = static_cast<int>(ItemSlots.size());
    engine::GameObject* slot = index < area->childCount() ? area->child(index) : nullptr;
    if (!slot) {
        slot = world().Instantiate(InventorySlotPrefab, {}, {1, 0, 0, 0}, area);
        if (!slot) return;
        slot->setName("Slot" + std::to_string(index));
        if (SetsScale()) slot->transform().setLocalScale(glm::vec3(1.f));
    }
    ItemSlots.push_back(engine::Handle<engine::GameObject>(slot));
}

void BagPanelBase::decodeBagInventoryJson() {
    Adopt(savedbag::ReadBag(engine(), DefaultText()));
}

void BagPanelBase::Adopt(const Root& saved) {
    BagData = saved;
    lastRead_ = saved;
}

void BagPanelBase::Refresh() {
    decodeBagInventoryJson();
    LoadBagItems();
}

void BagPanelBase::LoadBagItems() {
    const size_t n = std::min(BagData.BagItems.size(), ItemSlots.size());
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* slot = ItemSlots[i].get();
        if (!slot) continue;
        const std::string& name = BagData.BagItems[i].Name;
        engine::GameObject* shown = itemwidgets::HeldBy(*slot);
        if (shown && shown->name() == name) continue;
        if (shown) world().Destroy(shown);
        if (name.empty()) continue;
        engine::GameObject* widget = world().Instantiate(SlotItemPrefab, {}, {1, 0, 0, 0}, slot);
        if (!widget) continue;
        widget->setName(name);
        itemwidgets::Centre(*widget, SetsScale());
        itemwidgets::ShowPicture(*widget, name);
        if (auto* button = widget->GetComponent<engine::ui::Button>()) {
            button->onClick.RemoveAllListeners();
            auto self = handle<BagPanelBase>();
            engine::Handle<engine::GameObject> w(widget);
            const int slotIndex = static_cast<int>(i);
            button->onClick.AddListener([self, w, slotIndex] {
                if (auto* bag = self.get()) bag->TakeOut(slotIndex, w.get());
            });
        }
    }
}

void BagPanelBase::TakeOut(int slot, engine::GameObject* widget) {
    RemoveItem(slot);
    RemoveItemFormBag(widget);
}

void BagPanelBase::AddItem() {
    const std::string name = gameObject().name();
    bool added = false;
    Root saved = savedbag::EditBag(engine(), DefaultText(), [&](Root& bag) {
        for (auto& entry : bag.BagItems)
            if (entry.Name.empty()) {
                entry.Name = name;
                added = true;
                return;
            }
    });
    Adopt(saved);
    if (!GameManager::instance) return;
    RefreshShownBags(world());
    if (!added) {
        if (auto* ui = UIManager::instance.get())
            ui->DisplayMessageBox(MessageBoxType::Message, kBagFullText, false, false, true);
        return;
    }
    if (OpensPopup())
        if (auto* ui = UIManager::instance.get()) ui->ShowInventoryBagPopup();
    OnAddedToBag.Invoke();
}

void BagPanelBase::RemoveItem(int SlotID) {
    Root saved = savedbag::EditBag(engine(), DefaultText(), [&](Root& bag) {
        if (SlotID >= 0 && SlotID < static_cast<int>(bag.BagItems.size()))
            bag.BagItems[static_cast<size_t>(SlotID)].Name.clear();
    });
    Adopt(saved);
}

void BagPanelBase::RemoveItemFormBag(engine::GameObject* widget) {
    if (OpensPopup())
        if (auto* ui = UIManager::instance.get()) ui->HideInventoryBagWithDelay();
    if (widget) world().Destroy(widget);
}

void BagPanelBase::EncodeBagToJson() {
    Adopt(savedbag::MergeBag(engine(), DefaultText(), lastRead_, BagData));
}

std::string BagPanelBase::ShownIn(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(ItemSlots.size())) return {};
    engine::GameObject* s = ItemSlots[static_cast<size_t>(slot)].get();
    engine::GameObject* shown = s ? itemwidgets::HeldBy(*s) : nullptr;
    return shown ? shown->name() : std::string();
}

}  // namespace game
