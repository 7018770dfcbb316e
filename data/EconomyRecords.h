#pragma once
// The economy's shared records: prices and rewards (ItemCost), shop tabs, the items the player
// owns, the selection per tab, level requirements and mode unlocks, and the economy data asset
// that holds them all.

#include "data/GameEnums.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/ui/UiColor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace game {

// A picture by resource path (a sprite registered with the resources, e.g. "ItemsImage/Milk").
// Written into saved JSON as that path, so saved copies of items keep their pictures without
// carrying pixel data; empty means no picture.
struct SpriteRef {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

}  // namespace game

namespace engine {

template <>
struct JsonCodec<game::SpriteRef> {
    static Json Write(const game::SpriteRef& s) {
        return s.path.empty() ? Json(nullptr) : Json(s.path);
    }
    static bool Read(const Json& j, game::SpriteRef& s, const ReadContext&) {
        if (j.is_null()) {
            s.path.clear();
            return true;
        }
        if (!j.is_string()) return false;
        s.path = j.get<std::string>();
        return true;
    }
};

}  // namespace engine

namespace game {
struct ItemStats {
    SpriteRef Icon;
    std::string StatName;
    int32_t CurrentStats = 0;
    int32_t TotalStats = 0;
    SM_RECORD(ItemStats, Icon, StatName, CurrentStats, TotalStats)
};

// The unit of price, reward and ownership. Items are identified by exact equality of ID.
struct ItemCost {
    std::string ID;
    bool OnceBuy = true;
    int32_t Coin = 0;
    int32_t Gem = 0;
    bool AdUnlock = false;
    bool isBought = false;
    SpriteRef ItemImage;
    engine::Color ImageColor{1.f, 1.f, 1.f, 1.f};
    std::vector<ItemStats> ItemStatsList;
    SM_RECORD(ItemCost, ID, OnceBuy, Coin, Gem, AdUnlock, isBought, ItemImage, ImageColor,
              ItemStatsList)
};

struct StoreTabs {
    std::string TabName;
    SpriteRef ItemImage;
    glm::vec3 ItemCameraPosition{0.f};
    std::vector<ItemCost> Items;
    SM_RECORD(StoreTabs, TabName, ItemImage, ItemCameraPosition, Items)
};

// The items the player owns (copies of the bought catalogue items).
struct PlayerBoughtItems {
    std::vector<ItemCost> StoreItem;
    std::vector<ItemCost> PlayerSelectionItems;
    SM_RECORD(PlayerBoughtItems, StoreItem, PlayerSelectionItems)
};

struct SaveItems {
    std::string tabName;
    ItemCost savedItems;
    SM_RECORD(SaveItems, tabName, savedItems)
};

// The item chosen in each shop tab (saved under "PlayerSelection").
struct PurchasedItems {
    std::vector<SaveItems> PurchasedSave;
    SM_RECORD(PurchasedItems, PurchasedSave)
};

struct EarnableItems {
    ItemCost LevelFail;
    ItemCost WatchAndWin;
    ItemCost WatchAndWinGem;
    ItemCost DoubleReward;
    std::vector<ItemCost> LevelComplete;
    std::vector<ItemCost> DailyReward;
    std::vector<ItemCost> WheelRewards;
    SM_RECORD(EarnableItems, LevelFail, WatchAndWin, WatchAndWinGem, DoubleReward, LevelComplete,
              DailyReward, WheelRewards)
};

struct ConsumableItems {
    ItemCost UnlockLevel;
    std::vector<StoreTabs> StoreItem;
    std::vector<StoreTabs> PlayerSelectionItems;
    SM_RECORD(ConsumableItems, UnlockLevel, StoreItem, PlayerSelectionItems)
};

struct EconomySystemStats {
    EarnableItems earnableItems;
    ConsumableItems consumableItems;
    SM_RECORD(EconomySystemStats, earnableItems, consumableItems)
};

// The IDs of the shop items a level requires.
struct LevelsRequrmentItem {
    std::vector<std::string> RequriedItems;
    SM_RECORD(LevelsRequrmentItem, RequriedItems)
};

// The mode unlocked when the advanced level index reaches this entry; MainMenu: none.
struct ModeUnlockOnLevel {
    Modes mode = Modes::MainMenu;
    SM_RECORD(ModeUnlockOnLevel, mode)
};

// The economy data asset (assets/StoreItemsScriptableObject.json).
// The store's day: opening hours, how long they last in game time, how many customers a day
// brings beyond the ones each served customer sends (at three stars; the rating scales it).
struct StoreDaySettings {
    float OpenHour = 8.f;
    float CloseHour = 20.f;
    float DaySeconds = 480.f;  // game seconds from opening to closing
    float ExtraCustomers = 12.f;
    float StartRating = 3.f;
    SM_RECORD(StoreDaySettings, OpenHour, CloseHour, DaySeconds, ExtraCustomers, StartRating)
};

struct StoreItemsScriptableObject {
    int32_t CoinDefaultValue = 10;
    int32_t GemDefaultValue = 10;
    EconomySystemStats EconomyData;
    std::vector<LevelsRequrmentItem> LevelsStoreRequrmentItems;
    std::vector<ModeUnlockOnLevel> ModeUnlockLevels;
    StoreDaySettings StoreDay;
    SM_RECORD(StoreItemsScriptableObject, CoinDefaultValue, GemDefaultValue, EconomyData,
              LevelsStoreRequrmentItems, ModeUnlockLevels, StoreDay)
};

// ---- the authored shop database that EconomySystem loads (read by nothing else) ----
struct ShopItems {
    std::string Name;
    std::string Price;
    std::string Type;
    SM_RECORD(ShopItems, Name, Price, Type)
};

struct ShopRoot {
    std::vector<game::ShopItems> ShopItems;
    std::string version;
    SM_RECORD(ShopRoot, ShopItems, version)
};

// ---- helpers shared by the wallet, the shop and the level requirements ----

// The first item with exactly this ID, or null.
const ItemCost* FindItem(const std::vector<ItemCost>& items, std::string_view id);
// Whether the player owns the item: authored as bought, or a copy with its ID is in `owned`.
bool IsOwned(const ItemCost& item, const std::vector<ItemCost>& owned);
// Whether a JSON text holds an owned-items record (an object with "StoreItem" or
// "PlayerSelectionItems" and no slot-inventory list "Inventory").
bool LooksLikeOwnedItems(std::string_view jsonText);

}  // namespace game
