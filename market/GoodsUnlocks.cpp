/*
 * Decides which goods are open by joining two sources: the level each one needs, from the growth
 * table, and the names saved as unlocked earlier. Unlocked takes the goods that pass either test,
 * and Open asks it about one name; Reach adds to the saved list when a level is gained. Unlocked
 * and Reach both start from Saved, which may rewrite the stored list while reading it. Level 1
 * means open from the start, and Unlocked leaves such goods out.
 */
#include "market/GoodsUnlocks.h"

#include "core/GameManager.h"
#include "data/ShopItem.h"
#include "data/StoreGrowthData.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"
#include "platform/settings/SettingsStore.h"

#include <fmt/format.h>

#include <algorithm>

namespace game::GoodsUnlocks {

namespace {

std::shared_ptr<StoreGrowthTable> Table(engine::Engine& eng) {
    return eng.resources().LoadAsset<StoreGrowthTable>(kStoreGrowthAsset);
}

// The goods of the levels up to `level`, in catalogue order.
std::vector<std::string> GoodsUpTo(engine::Engine& eng, int level) {
    std::vector<std::string> out;
    auto cat = eng.resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    if (!cat) return out;
    for (const auto& rec : cat->AllShopItems) {
        const int at = LevelOf(eng, rec.Name);
        // Goods of level 1 are open anyway and are not listed: with `level` 3, goods of levels 2
        // and 3 are taken.
        if (at > 1 && at <= level) out.push_back(rec.Name);
    }
    return out;
}

// The saved list. A text that is not such a list, or names goods the catalogue does not have,
// is kept aside with one line and written again from what could be read and the shop level.
std::vector<std::string> Saved(engine::Engine& eng) {
    auto& settings = eng.settings();
    if (!settings.HasKey(kUnlockedGoodsKey)) return {};
    auto cat = eng.resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    UnlockedGoodsData mended;
    bool mend = false;
    {
        // The inner block ends the SavedValue before the key is written again below.
        engine::SavedValue saved(settings, &eng.log(), kUnlockedGoodsKey, "unlocked goods");
        UnlockedGoodsData data;
        mend = !saved.Read(data);
        for (const std::string& name : data.Goods)
            if (cat && cat->Find(name) &&
                std::find(mended.Goods.begin(), mended.Goods.end(), name) == mended.Goods.end())
                mended.Goods.push_back(name);
        // If 5 names were read, one unknown and one repeated, 3 remain and the note counts 2.
        if (!mend && mended.Goods.size() != data.Goods.size()) {
            saved.Note(fmt::format("{} names the catalogue does not have (or twice), left out",
                                   data.Goods.size() - mended.Goods.size()));
            mend = true;
        }
    }
    if (mend) {
        // Goods the current level gives are added after the readable ones, skipping names already
        // there.
        for (const std::string& name : GoodsUpTo(eng, ShopLevel(eng)))
            if (std::find(mended.Goods.begin(), mended.Goods.end(), name) == mended.Goods.end())
                mended.Goods.push_back(name);
        settings.SetString(kUnlockedGoodsKey, engine::ToJsonText(mended));
    }
    return mended.Goods;
}

}  // namespace

int LevelOf(engine::Engine& eng, std::string_view goods) {
    const auto table = Table(eng);
    if (!table) return 1;
    // The first step in table order that names the goods decides, and a level below 1 counts as 1.
    for (const ShopLevelStep& step : table->Levels)
        if (std::find(step.Goods.begin(), step.Goods.end(), goods) != step.Goods.end())
            return std::max(1, step.Level);
    return 1;
}

int ShopLevel(engine::Engine& eng) {
    (void)eng;
    const PlayerPrefData* d = GameManager::Data();
    return d ? std::max(1, d->ShowLevel) : 1;
}

std::vector<std::string> Unlocked(engine::Engine& eng) {
    const std::vector<std::string> saved = Saved(eng);
    std::vector<std::string> out;
    auto cat = eng.resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    if (!cat) return out;
    const int level = ShopLevel(eng);
    for (const auto& rec : cat->AllShopItems) {
        const int at = LevelOf(eng, rec.Name);
        if (at <= 1) continue;
        // Either test is enough: at shop level 3, goods of level 5 still count when they were
        // saved before.
        if (at <= level || std::find(saved.begin(), saved.end(), rec.Name) != saved.end())
            out.push_back(rec.Name);
    }
    return out;
}

bool Open(engine::Engine& eng, std::string_view goods) {
    // Goods no level names, unknown names included, get level 1 and are open without a look at the
    // saved list.
    if (LevelOf(eng, goods) <= 1) return true;
    const std::vector<std::string> all = Unlocked(eng);
    return std::find(all.begin(), all.end(), goods) != all.end();
}

std::vector<std::string> Reach(engine::Engine& eng, int level) {
    std::vector<std::string> saved = Saved(eng);
    std::vector<std::string> added;
    for (const std::string& name : GoodsUpTo(eng, level))
        if (std::find(saved.begin(), saved.end(), name) == saved.end()) {
            saved.push_back(name);
            added.push_back(name);
        }
    // A repeated call with the same level has nothing to add, so it skips this write and returns
    // an empty list.
    if (!added.empty()) {
        auto& settings = eng.settings();
        settings.MarkUrgent(kUnlockedGoodsKey);
        UnlockedGoodsData data;
        data.Goods = saved;
        settings.SetString(kUnlockedGoodsKey, engine::ToJsonText(data));
        eng.log().Info("shop level {} unlocks {} new goods", level, added.size());
    }
    return added;
}

}  // namespace game::GoodsUnlocks
