#pragma once
// The saved game record (JSON text under "GameData") and the data asset that carries its
// first-run copy. Members are written in declaration order; reading starts from the defaults
// below and overwrites what the text carries, so older saves load with the newer fields'
// defaults.

#include "data/GameEnums.h"
#include "platform/engine/Reflect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// One mode's level progress.
struct PlayerLevels {
    Modes LevelMode = Modes::MainMenu;
    int32_t Level = 0;        // zero-based index of the next level to play in that mode
    int32_t TotalLevels = 0;  // levels in the mode's batch; the index wraps to 0 there
    SM_RECORD(PlayerLevels, LevelMode, Level, TotalLevels)
};

// A free key/value pair, kept in the saved form only.
struct playerPrefObject {
    std::string Key;
    std::string Value;
    SM_RECORD(playerPrefObject, Key, Value)
};

struct PlayerPrefData {
    std::vector<std::string> modeSelection{"1"};  // unlocked modes, decimal Modes values
    int32_t firstTimeLoaded = 1;
    bool Music = true;
    bool Sound = true;
    int32_t Quality = 0;
    int32_t Coins = 30;
    int32_t Cash = 30;
    int32_t ShowLevel = 1;  // the shop level
    int32_t DayCount = 1;
    std::string InventoryData;  // JSON text written by the slot inventory
    std::string ShopData;
    std::string BagData;  // JSON text of the bag
    std::vector<PlayerLevels> PlayerLevelsList;
    std::vector<playerPrefObject> PlayerPrefList;
    // JSON text of the owned shop items (the wallet's PlayerBoughtItems). It has a place of its
    // own so the slot inventory, which writes InventoryData, never overwrites it. Appended last
    // so saves written before it existed still load (with an empty text here).
    std::string OwnedItemsData;
    SM_RECORD(PlayerPrefData, modeSelection, firstTimeLoaded, Music, Sound, Quality, Coins, Cash,
              ShowLevel, DayCount, InventoryData, ShopData, BagData, PlayerLevelsList,
              PlayerPrefList, OwnedItemsData)

    // The entry of `mode` in PlayerLevelsList (the first one), or null.
    PlayerLevels* LevelsOf(Modes mode);
    const PlayerLevels* LevelsOf(Modes mode) const {
        return const_cast<PlayerPrefData*>(this)->LevelsOf(mode);
    }
};

// Data asset (assets/PlayerPrefScriptibal.json): the authored first-run record.
struct PlayerPrefScriptibal {
    PlayerPrefData playerPrefData;
    SM_RECORD(PlayerPrefScriptibal, playerPrefData)
};

inline PlayerLevels* PlayerPrefData::LevelsOf(Modes mode) {
    for (auto& l : PlayerLevelsList)
        if (l.LevelMode == mode) return &l;
    return nullptr;
}

}  // namespace game
