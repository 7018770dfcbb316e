#pragma once
// Goods the shop level unlocks. The growth table's shop levels name the goods each one brings
// (StoreGrowthTable::Levels[].Goods); goods no level names are sold from the first day. The
// goods unlocked so far are saved under kUnlockedGoodsKey as {"Goods": [...]}, so a player who
// reached a level keeps its goods even when the saved shop level is lost.
//
//     if (!GoodsUnlocks::Open(engine(), "Eggs")) card.Lock(GoodsUnlocks::LevelOf(engine(),
//     "Eggs"));
//
// A saved text that is not such a list, or that names goods the catalogue does not have, logs
// one line; the text is kept aside (engine::SavedValue, under "UnlockedGoods.unreadable") and
// the list is written again from what the shop level gives and the names it could read, so
// the line is not repeated.

#include "platform/engine/Reflect.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

inline constexpr const char* kUnlockedGoodsKey = "UnlockedGoods";

struct UnlockedGoodsData {
    std::vector<std::string> Goods;
    SM_RECORD(UnlockedGoodsData, Goods)
};

namespace GoodsUnlocks {
// The shop level that unlocks the goods (1: sold from the start).
int LevelOf(engine::Engine& eng, std::string_view goods);
// The shop level now (the saved record's, at least 1).
int ShopLevel(engine::Engine& eng);
// The goods unlocked beyond the first level's, in catalogue order: the saved list and those
// of every level up to the shop level now.
std::vector<std::string> Unlocked(engine::Engine& eng);
// Whether the goods may be ordered, stocked and wanted now.
bool Open(engine::Engine& eng, std::string_view goods);
// The store reached `level`: the goods of every level up to it join the saved list. The goods
// this unlocked (none when all were already).
std::vector<std::string> Reach(engine::Engine& eng, int level);
}  // namespace GoodsUnlocks

}  // namespace game
