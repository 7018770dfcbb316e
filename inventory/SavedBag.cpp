/*
 * Reads and edits two lists kept as JSON text in fields of the player's saved record. Reload comes
 * first on each path: it loads the record again and fills an empty field from the default. Reads
 * then parse that text, while edits parse, change and write it back inside one GameManager::Edit
 * call. The merges are edits too: they find the names a caller changed and set just those in the
 * current list.
 */
#include "inventory/SavedBag.h"

#include "core/GameManager.h"
#include "platform/engine/Engine.h"

#include <optional>

namespace game::savedbag {

namespace {

// The default list as the lists are always written: compact, without the file's line ends.
std::string Compact(const std::string& defaultJson) {
    // A text of blanks alone makes the search return npos, and npos + 1 wraps to 0, so the result
    // is empty.
    return defaultJson.substr(0, defaultJson.find_last_not_of(" \t\r\n") + 1);
}

// The saved record's text field `field`, reloaded from the store; filled from `defaultJson`
// and saved when it is empty. Nothing without a game manager.
std::optional<std::string> Reload(std::string PlayerPrefData::*field,
                                  const std::string& defaultJson) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return std::nullopt;
    gm->LoadData();
    const PlayerPrefData* saved = GameManager::Data();
    if (!saved) return std::nullopt;
    if ((saved->*field).empty() && !defaultJson.empty())
        GameManager::Edit([&](PlayerPrefData& d) {
            if ((d.*field).empty()) d.*field = Compact(defaultJson);
        });
    // Fetched again after the edit, so a default just filled in is part of the result; the text
    // can still be empty when the default is empty too.
    return GameManager::Data()->*field;
}

template <class R>
R Parse(engine::Engine& eng, const std::string& text, const char* what) {
    R r;
    std::string why;
    if (!text.empty() && !engine::FromJsonText(text, r, &why))
        eng.log().Info("The saved {} could not be read ({}); it shows as empty.", what, why);
    return r;
}

// Applies `change` to the list as saved now and saves it in the same call.
template <class R>
R Edit(engine::Engine& eng, std::string PlayerPrefData::*field, const std::string& defaultJson,
       const std::function<void(R&)>& change, const char* what) {
    // Without a saved record `change` is not called and an empty list comes back.
    if (!Reload(field, defaultJson)) return {};
    R r;
    GameManager::Edit([&](PlayerPrefData& d) {
        r = Parse<R>(eng, d.*field, what);
        change(r);
        d.*field = engine::ToJsonText(r);
    });
    return r;
}

}  // namespace

Root ReadBag(engine::Engine& eng, const std::string& defaultJson) {
    const auto text = Reload(&PlayerPrefData::BagData, defaultJson);
    return text ? Parse<Root>(eng, *text, "bag") : Root{};
}

Root EditBag(engine::Engine& eng, const std::string& defaultJson,
             const std::function<void(Root&)>& change) {
    return Edit<Root>(eng, &PlayerPrefData::BagData, defaultJson, change, "bag");
}

InventoryRoot ReadInventory(engine::Engine& eng, const std::string& defaultJson) {
    const auto text = Reload(&PlayerPrefData::InventoryData, defaultJson);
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
    // Entries are compared by place and by Name alone. Going from [A, B] to [A, C, D] gives 1 and
    // 2; an entry missing from the end of `mine` is not reported, so a merge never removes one.
    for (size_t i = 0; i < mine.size(); ++i)
        if (i >= before.size() || mine[i].Name != before[i].Name) out.push_back(i);
    return out;
}

}  // namespace

Root MergeBag(engine::Engine& eng, const std::string& defaultJson, const Root& before,
              const Root& mine) {
    const auto changed = Changed(before.BagItems, mine.BagItems);
    return EditBag(eng, defaultJson, [&](Root& bag) {
        // With before [A, B], mine [A, C] and [X, B] saved by now, the result is [X, C].
        for (size_t i : changed)
            if (i < bag.BagItems.size()) bag.BagItems[i].Name = mine.BagItems[i].Name;
    });
}

InventoryRoot MergeInventory(engine::Engine& eng, const std::string& defaultJson,
                             const InventoryRoot& before, const InventoryRoot& mine) {
    const auto changed = Changed(before.Inventory, mine.Inventory);
    return EditInventory(eng, defaultJson, [&](InventoryRoot& inv) {
        for (size_t i : changed) {
            // A list of 2 with a change at index 4 grows to 5; the places between hold default
            // entries unless they changed too.
            if (inv.Inventory.size() <= i) inv.Inventory.resize(i + 1);
            inv.Inventory[i].Name = mine.Inventory[i].Name;
        }
    });
}

std::string DefaultJson(engine::Engine& eng, const char* assetPath) {
    // A missing asset gives an empty text, which Reload takes as having no default to fill in.
    return eng.resources().LoadText(assetPath).value_or("");
}

}  // namespace game::savedbag
