#pragma once
// The store the player grows: the authored table of what can be bought (floor space, racks by
// kind, the shop levels and what each unlocks) and the saved layout of what was bought.
//
//     auto table = engine().resources().LoadAsset<StoreGrowthTable>(kStoreGrowthAsset);
//     const RackKind* fridge = table->KindOf("Fridge");

#include "platform/engine/Reflect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr std::string_view kStoreGrowthAsset = "StoreGrowth";
inline constexpr const char* kStoreLayoutKey = "StoreLayout";

// The racks' build, shared by the authored racks and the bought ones: cells 0.6 apart, 0.5
// deep, boards 0.55 apart from 0.25 up (produce stands 0.42 apart from 0.45 up).
inline constexpr float kRackCellPitch = 0.6f;
inline constexpr float kRackDepthOf = 0.5f;
inline float RackRowPitch(std::string_view rackClass) {
    return rackClass == "produce" ? 0.42f : 0.55f;
}
inline float RackFirstBoard(std::string_view rackClass) {
    return rackClass == "produce" ? 0.45f : 0.25f;
}
inline float RackWidthFor(int cells) {
    return kRackCellPitch * static_cast<float>(cells) + 0.1f;
}
inline float RackHeightFor(std::string_view rackClass, int rows) {
    return RackFirstBoard(rackClass) + RackRowPitch(rackClass) * static_cast<float>(rows) + 0.15f;
}

// A rack the player can buy: its goods class, rows and cells per row, and its price.
struct RackKind {
    std::string Kind;       // "Shelf", "Fridge", "Produce"
    std::string RackClass;  // the goods class its cells take ("shelf", "fridge", "produce")
    int32_t Rows = 3;
    int32_t Cells = 6;
    int32_t Price = 100;
    SM_RECORD(RackKind, Kind, RackClass, Rows, Cells, Price)

    float Width() const { return RackWidthFor(Cells); }
    float Height() const { return RackHeightFor(RackClass, Rows); }
};

// What a shop level brings: the customers it adds to those in the store at once, and the
// goods it unlocks on the order screen (market/GoodsUnlocks.h).
struct ShopLevelStep {
    int32_t Level = 1;
    int32_t ExtraCustomers = 0;
    std::vector<std::string> Goods;
    SM_RECORD(ShopLevelStep, Level, ExtraCustomers, Goods)
};

// assets/StoreGrowth.json.
struct StoreGrowthTable {
    float ExtensionDepth = 4.f;             // metres the back wall moves per purchase
    std::vector<int32_t> FloorSpacePrices;  // one per purchase; their count is the most there is
    float GridStep = 0.5f;                  // the floor grid racks are placed on
    float SellBackShare = 0.5f;             // of the price, when a rack is sold back
    std::vector<RackKind> Racks;
    std::vector<ShopLevelStep> Levels;
    SM_RECORD(StoreGrowthTable, ExtensionDepth, FloorSpacePrices, GridStep, SellBackShare, Racks,
              Levels)

    const RackKind* KindOf(std::string_view kind) const {
        for (const auto& k : Racks)
            if (k.Kind == kind) return &k;
        return nullptr;
    }
    // Customers added at `level` (the steps up to it summed).
    int ExtraCustomersAt(int level) const {
        int n = 0;
        for (const auto& s : Levels)
            if (s.Level <= level) n += s.ExtraCustomers;
        return n;
    }
};

// One rack the player bought, where it stands: grid cell (X, Z) of the rack's centre on the
// store floor, and quarter turns from facing the entrance.
struct PlacedRack {
    int32_t Id = 0;
    std::string Kind;
    int32_t X = 0;
    int32_t Z = 0;
    int32_t Turns = 0;
    int32_t Paid = 0;  // what it cost, so selling back gives half of what was paid
    SM_RECORD(PlacedRack, Id, Kind, X, Z, Turns, Paid)
};

// Saved under kStoreLayoutKey.
struct StoreLayoutData {
    int32_t Extensions = 0;  // floor space bought
    std::vector<PlacedRack> Racks;
    int32_t NextId = 1;
    SM_RECORD(StoreLayoutData, Extensions, Racks, NextId)
};

}  // namespace game
