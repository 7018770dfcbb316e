#pragma once
// The store's layout: the rack classes, each mode's room (size, walls, the pallet where
// deliveries wait, the area left for the counter) and its racks with their customers' routes.
// Read by everything that builds into the store room (the room itself, the counter, the
// delivery point, the fittings), so the pieces fit without knowing each other.
//
// World units with the store root at the origin: the entrance is a gap in the front wall
// (z = -halfDepth) around x = 0; racks stand in the back half and along the left wall.

#include "core/GameEnums.h"
#include "data/StoreGrowthData.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace game::store {

inline constexpr const char* kFridge = "fridge";
inline constexpr const char* kShelf = "shelf";
inline constexpr const char* kProduce = "produce";

struct RackPlan {
    const char* rackClass;
    int rows;
    int cells;
    glm::vec3 position;            // front faces -z
    std::vector<glm::vec3> route;  // from just inside the entrance to the customer's spot
};

struct StorePlan {
    float halfWidth = 8.f;
    float halfDepth = 8.f;
    float wallHeight = 3.f;
    float doorHalfWidth = 1.5f;
    glm::vec4 floor, wall, trim;
    glm::vec3 pallet;    // where delivered goods wait
    glm::vec3 checkout;  // centre of the area left for the counter
    glm::vec2 checkoutSize;
    std::vector<RackPlan> racks;  // in the market's search order; names Rack1..RackN
};

// The racks' build is the one bought racks share (data/StoreGrowthData.h).
inline constexpr float kCellPitch = kRackCellPitch;
inline constexpr float kRackDepth = kRackDepthOf;

inline float RowPitch(const char* cls) {
    return RackRowPitch(cls);
}
inline float FirstBoard(const char* cls) {
    return RackFirstBoard(cls);
}
inline float RackHeight(const RackPlan& r) {
    return RackHeightFor(r.rackClass, r.rows);
}
inline float RackWidth(const RackPlan& r) {
    return RackWidthFor(r.cells);
}
inline glm::vec3 SpotOf(const RackPlan& r) {
    return r.position + glm::vec3(0.f, 0.f, -(kRackDepth * 0.5f + 0.8f));
}

// The plan of a mode's store (the main menu's backdrop and unknown modes use the story store).
const StorePlan& PlanFor(Modes mode);

}  // namespace game::store

namespace game {

// Half the width (x) and depth (z) of a mode's store room.
inline glm::vec2 StoreRoomHalfSize(Modes mode) {
    const store::StorePlan& p = store::PlanFor(mode);
    return {p.halfWidth, p.halfDepth};
}

}  // namespace game
