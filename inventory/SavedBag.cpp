#include "inventory/SavedBag.h"

#include "core/GameManager.h"
#include "platform/engine/Engine.h"

namespace game::savedbag {

namespace {

// The saved record's text field `field`, reloaded; filled from `defaultJson` and saved when it
// is empty. Null without a game manager.
std::string* Reload(std::string PlayerPrefData::*field, const std::string& defaultJson) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return nullptr;
    gm->LoadData();
    if (!gm->playerPrefData) return nullptr;
    std::string& text = (*gm->playerPrefData).*field;
    if (text.empty() && !defaultJson.empty()) {
        // The default as the lists are always written: compact, without the file's line ends.
        text = defaultJson.substr(0, defaultJson.find_last_not_of(" \t\r\n") + 1);
        gm->SaveData();
    }
    return &text;
}

template <class R>
R Parse(engine::Engine& eng, const std::string& text, const char* what) {
    R r;
    std::string why;
    if (!text.empty() && !engine::FromJsonText(text, r, &why))
        eng.log().Info("The saved {} could not be read ({}); it shows as empty.", what, why);
    return r;
}

template <class R>
R Edit(engine::Engine& eng, std::string PlayerPrefData::*field, const std::string& defaultJson,
       const std::function<void(R&)>& change, const char* what) {
    std::string* text = Reload(field, defaultJson);
    if (!text) return {};
    R r = Parse<R>(eng, *text, what);
    change(r);
    *text = engine::ToJsonText(r);
    GameManager::instance->SaveData();
    return r;
}

}  // namespace

Root ReadBag(engine::Engine& eng, const std::string& defaultJson) {
    std::string* text = Reload(&PlayerPrefData::BagData, defaultJson);
    return text ? Parse<Root>(eng, *text, "bag") : Root{};
}

Root EditBag(engine::Engine& eng, const std::string& defaultJson,
             const std::function<void(Root&)>& change) {
    return Edit<Root>(eng, &PlayerPrefData::BagData, defaultJson, change, "bag");
}

InventoryRoot ReadInventory(engine::Engine& eng, const std::string& defaultJson) {
    std::string* text = Reload(&PlayerPrefData::InventoryData, defaultJson);
    return text ? Parse<InventoryRoot>(eng, *text, "inventory") : InventoryRoot{};
}

InventoryRoot EditInventory(engine::Engine& eng, const std::string& defaultJson,
                            const std::function<void(InventoryRoot&)>& change) {
    return Edit<InventoryRoot>(eng, &PlayerPrefData::InventoryData, defaultJson, change,
                               "inventory");
}

namespace {

// Entries of `mine` whose name differs from `before` at the same place.
template <class Entry>
std::vector<size_t> Changed(const std::vector<Entry>& before, const std::vector<Entry>& mine) {
    std::vector<size_t> out;
    for (size_t i = 0; i < mine.size(); ++i)
        if (i >= before.size() || mine[i].Name != before[i].Name) out.push_back(i);
    return out;
}

}  // namespace

Root MergeBag(engine::Engine& eng, const std::string& defaultJson, const Root& before,
              const Root& mine) {
    const auto changed = Changed(before.BagItems, mine.BagItems);
    return EditBag(eng, defaultJson, [&](Root& bag) {
        for (size_t i : changed)
            if (i < bag.BagItems.size()) bag.BagItems[i].Name = mine.BagItems[i].Name;
    });
}

InventoryRoot MergeInventory(engine::Engine& eng, const std::string& defaultJson,
                             const InventoryRoot& before, const InventoryRoot& mine) {
    const auto changed = Changed(before.Inventory, mine.Inventory);
    return EditInventory(eng, defaultJson, [&](InventoryRoot& inv) {
        for (size_t i : changed) {
            if (inv.Inventory.size() <= i) inv.Inventory.resize(i + 1);
            inv.Inventory[i].Name = mine.Inventory[i].Name;
        }
    });
}

std::string DefaultJson(engine::Engine& eng, const char* assetPath) {
    return eng.resources().LoadText(assetPath).value_or("");
}

}  // namespace game::savedbag
