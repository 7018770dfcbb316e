/*
 * Lets the store grow: more floor, and racks that are bought, moved or sold on a grid, with the
 * result saved as Layout. A purchase or move runs through Refusal, then the build or pose, then a
 * navigation refresh, then Route; a failure at that last step is undone before Layout changes.
 * Money, room size and rack building are reached through hooks. Grid positions are in the store's
 * local space, and LastRefusal carries the reason for a failure. The placing mode steers a ghost
 * and ends in the same BuyRack or MoveRack.
 */
#include "market/StoreGrowth.h"

#include "core/GameManager.h"
#include "market/GoodsUnlocks.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"

#include "platform/scene/ColliderBounds.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SavedText.h"
#include "platform/engine/World.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Navigation.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Waypoints.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kCustomerRadius = 0.35f;  // customers' paths keep this far from a rack
constexpr float kSpotDepth = 1.3f;        // the space in front of a rack its customers stand in
constexpr float kWallMargin = 0.05f;      // from the walls' inner faces
constexpr float kReachSpot = 0.6f;        // a route ending further from the spot misses it
constexpr float kGhostReach = 8.f;        // the ghost follows the look this far at most

// This name links the parts of a bought rack: it is given to buildRack, RackOf looks it up as
// RackPathName, and Route names the customers' path after it. Id 3 gives BoughtRack3.
std::string BoughtName(int id) {
    return "BoughtRack" + std::to_string(id);
}

// The front of a rack turned `turns` quarter turns from facing the entrance (-z).
glm::vec2 FrontOf(int turns) {
    // The double modulo keeps negative turns in range: -1 becomes 3, which faces +x.
    switch (((turns % 4) + 4) % 4) {
        case 1:
            return {-1.f, 0.f};
        case 2:
            return {0.f, 1.f};
        case 3:
            return {1.f, 0.f};
        default:
            return {0.f, -1.f};
    }
}

// Whether the segment a-b (x, z) meets the box.
bool SegmentMeetsBox(glm::vec2 a, glm::vec2 b, glm::vec2 lo, glm::vec2 hi) {
    // Clips the segment to the box one axis at a time; t0 to t1 is the part still inside. From (0,
    // 0) to (4, 0) against a box from (1, -1) to (2, 1), x leaves 0.25 to 0.5 and z changes
    // nothing, so they meet.
    float t0 = 0.f, t1 = 1.f;
    const glm::vec2 d = b - a;
    for (int i = 0; i < 2; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float u = (lo[i] - a[i]) / d[i], v = (hi[i] - a[i]) / d[i];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

StoreGrowth* StoreGrowth::Current(engine::World& w) {
    // Asked every frame (the placing hint): from the live components, not a walk of the world.
    for (auto* g : w.LiveComponents<StoreGrowth>()) return g;
    return nullptr;
}

void StoreGrowth::Start() {
    table_ = engine().resources().LoadAsset<StoreGrowthTable>(kStoreGrowthAsset);
    // An empty table stands in when the asset does not load, because Load reads table_ without
    // testing it.
    if (!table_) table_ = std::make_shared<StoreGrowthTable>();
    if (const PlayerPrefData* d = GameManager::Data()) ShopLevelNow = std::max(1, d->ShowLevel);
    Load();
    // The goods of the level reached, also for floor bought before goods came with it.
    GoodsUnlocks::Reach(engine(), std::max(ShopLevelNow, 1 + Layout.Extensions));
    if (hooks.shopLevelChanged) hooks.shopLevelChanged(ShopLevelNow);
}

// ---- money and saving ----

bool StoreGrowth::Pay(int price) {
    if (price < 0 || !hooks.spend || !hooks.spend(price)) {
        LastRefusal = "You Don't have enough cash";
        return false;
    }
    return true;
}

void StoreGrowth::Refund(int amount) {
    if (amount > 0 && hooks.credit) hooks.credit(amount);
}

void StoreGrowth::Save() {
    // Paid for: committed at once, with the money it cost.
    engine().settings().MarkUrgent(kStoreLayoutKey);
    engine().settings().SetString(kStoreLayoutKey, engine::ToJsonText(Layout));
}

void StoreGrowth::Load() {
    // Unreadable: the store stays as built.
    StoreLayoutData saved;
    engine::SavedValue(engine().settings(), &engine().log(), kStoreLayoutKey, "store layout")
        .Read(saved);
    // Layout is rebuilt rack by rack from the saved copy, so a rack is checked against those
    // already accepted, and the earlier one wins a clash.
    Layout = {};
    Layout.Extensions =
        std::clamp(saved.Extensions, 0, static_cast<int>(table_->FloorSpacePrices.size()));
    Layout.NextId = std::max(1, saved.NextId);
    // The room takes its size before the racks are checked, since Refusal measures against the
    // extended back edge and the store's solid boxes.
    ApplyExtensions();
    int refund = 0;
    for (const PlacedRack& r : saved.Racks) {
        // Counted even for racks left out below, so their ids are not given again: saved NextId 2
        // with a rack of id 5 gives 6.
        Layout.NextId = std::max(Layout.NextId, r.Id + 1);
        const bool duplicate = std::any_of(Layout.Racks.begin(), Layout.Racks.end(),
                                           [&](const PlacedRack& o) { return o.Id == r.Id; });
        const std::string why = duplicate || r.Id <= 0 ? std::string("it has no id of its own")
                                                       : Refusal(r.Kind, r.X, r.Z, r.Turns);
        if (!why.empty() || !Build(r)) {
            engine().log().Info(
                "store layout: a saved {} rack is left out ({}); its {} is paid "
                "back",
                r.Kind, why.empty() ? "it could not be built" : why, std::max(0, r.Paid));
            refund += std::max(0, r.Paid);
            continue;
        }
        Layout.Racks.push_back(r);
    }
    Refund(refund);
    if (!saved.Racks.empty() || saved.Extensions > 0) Refresh();
    // The record is rewritten without the dropped racks, so the next load does not pay them back
    // again.
    Save();
}

// ---- the floor ----

float StoreGrowth::FloorBackEdge() const {
    // Local z of the back wall. Extensions move this edge alone: a HalfDepth of 5 with two
    // extensions of 2 gives 9.
    return HalfDepth +
           static_cast<float>(Layout.Extensions) * (table_ ? table_->ExtensionDepth : 0.f);
}

void StoreGrowth::ApplyExtensions() {
    if (hooks.resizeRoom)
        hooks.resizeRoom(static_cast<float>(Layout.Extensions) * table_->ExtensionDepth);
}

int StoreGrowth::FloorSpacePrice() {
    // The number bought is the index of the next price: with three prices, one extension bought
    // gives the second price and three give 0, nothing left to buy.
    if (!table_ || Layout.Extensions >= static_cast<int>(table_->FloorSpacePrices.size())) return 0;
    return table_->FloorSpacePrices[static_cast<size_t>(Layout.Extensions)];
}

bool StoreGrowth::BuyFloorSpace() {
    // Tested before paying, because FloorSpacePrice answers 0 at the limit and Pay does not turn 0
    // away itself.
    if (!table_ || Layout.Extensions >= static_cast<int>(table_->FloorSpacePrices.size())) {
        LastRefusal = "The store can't grow any further";
        return false;
    }
    if (!Pay(FloorSpacePrice())) return false;
    ++Layout.Extensions;
    Save();
    ApplyExtensions();
    Refresh();
    if (hooks.raiseShopLevel) hooks.raiseShopLevel();
    // Read back after the hook, which may have raised the saved level. Goods follow the higher of
    // level and floor: level 2 with two extensions reaches 3.
    if (const PlayerPrefData* d = GameManager::Data()) ShopLevelNow = std::max(1, d->ShowLevel);
    NewGoods = GoodsUnlocks::Reach(engine(), std::max(ShopLevelNow, 1 + Layout.Extensions));
    if (hooks.shopLevelChanged) hooks.shopLevelChanged(ShopLevelNow);
    LastRefusal.clear();
    return true;
}

// Rounds to the nearest cell centre: with a step of 0.5, x 1.3 is 2.6 steps, so cell 3, whose
// CellCentre is 1.5. A missing or non-positive step falls back to 0.5, which avoids dividing by
// zero; both functions must use the same step.
glm::ivec2 StoreGrowth::CellAt(glm::vec3 local) const {
    const float step = table_ && table_->GridStep > 0.f ? table_->GridStep : 0.5f;
    return {static_cast<int>(std::lround(local.x / step)),
            static_cast<int>(std::lround(local.z / step))};
}

glm::vec3 StoreGrowth::CellCentre(int x, int z) const {
    const float step = table_ && table_->GridStep > 0.f ? table_->GridStep : 0.5f;
    return {static_cast<float>(x) * step, 0.f, static_cast<float>(z) * step};
}

// Box in store space, with vec2 y standing for z. At an odd turn the front lies along x, so the
// kind's width runs along z and the depth along x. withSpot stretches the box on the front side
// only, to take in the customers' standing room.
StoreGrowth::Box StoreGrowth::Footprint(const RackKind& kind, int x, int z, int turns,
                                        bool withSpot) const {
    const glm::vec3 c3 = CellCentre(x, z);
    const glm::vec2 c{c3.x, c3.z}, front = FrontOf(turns);
    const glm::vec2 side{std::abs(front.y), std::abs(front.x)};
    const glm::vec2 half = side * (kind.Width() * 0.5f) + glm::abs(front) * (kRackDepthOf * 0.5f);
    Box b{c - half, c + half};
    if (withSpot) {
        const glm::vec2 far = c + front * (kRackDepthOf * 0.5f + kSpotDepth);
        b.lo = glm::min(b.lo, far - side * (kind.Width() * 0.5f));
        b.hi = glm::max(b.hi, far + side * (kind.Width() * 0.5f));
    }
    return b;
}

// Returns the first reason against a position, or an empty string when it fits; it changes
// nothing. ignoreId names a rack being moved, so that it does not block itself.
std::string StoreGrowth::Refusal(const std::string& kindName, int x, int z, int turns,
                                 int ignoreId) {
    const RackKind* kind = table_ ? table_->KindOf(kindName) : nullptr;
    if (!kind) return "There is no rack of that kind";
    const Box spot = Footprint(*kind, x, z, turns, true);
    if (spot.lo.x < -HalfWidth + kWallMargin || spot.hi.x > HalfWidth - kWallMargin ||
        spot.lo.y < -HalfDepth + kWallMargin || spot.hi.y > FloorBackEdge() - kWallMargin)
        return "The rack must stand on the store's floor, clear of the walls";

    engine::GameObject* store = gameObject().parent();
    if (!store) return "There is no store";
    const engine::GameObject* ignore = nullptr;
    if (ignoreId)
        if (RackSystem* r = RackOf(ignoreId)) ignore = &r->gameObject();
    // Solid boxes of the store: walls, racks, counter, pallet, desk (the floor lies below).
    for (auto* c : store->GetComponentsInChildren<engine::BoxCollider>()) {
        if (c->isTrigger) continue;
        const engine::GameObject* owner = &c->gameObject();
        bool mine = false;
        // Colliders may sit on children, so the parents are walked to see whether the box belongs
        // to the moved rack or the ghost.
        for (const engine::GameObject* o = owner; o; o = o->parent())
            if (o == ignore || o == ghost_.get()) mine = true;
        if (mine) continue;
        const auto [lo, hi] = engine::BoxBounds(
            *c, [&](const glm::vec3& p) { return store->transform().InverseTransformPoint(p); });
        if (hi.y <= 0.05f) continue;
        if (lo.x < spot.hi.x && hi.x > spot.lo.x && lo.z < spot.hi.y && hi.z > spot.lo.y)
            return "Something already stands there";
    }
    // The customers' paths, widened by a customer.
    const Box body = Footprint(*kind, x, z, turns, false);
    // Only the rack's body is tested here: paths may cross the standing room in front of it, where
    // the rack's own route ends.
    const glm::vec2 lo = body.lo - glm::vec2(kCustomerRadius),
                    hi = body.hi + glm::vec2(kCustomerRadius);
    const std::string own = ignoreId ? BoughtName(ignoreId) : std::string();
    for (auto* path : world().FindObjectsOfType<engine::WaypointPath>()) {
        // The moved rack's own path is rebuilt by Route, so it must not block the move.
        if (!own.empty() && path->registeredName() == own) continue;
        const auto pts = path->WorldPoints();
        for (size_t i = 1; i < pts.size(); ++i) {
            const glm::vec3 a = store->transform().InverseTransformPoint(pts[i - 1]);
            const glm::vec3 b = store->transform().InverseTransformPoint(pts[i]);
            if (SegmentMeetsBox({a.x, a.z}, {b.x, b.z}, lo, hi))
                return "The rack would stand in the customers' way";
        }
    }
    return {};
}

// ---- racks ----

RackSystem* StoreGrowth::RackOf(int id) const {
    MarketManager* market = MarketManager::instance.get();
    if (!market) return nullptr;
    const std::string name = BoughtName(id);
    for (auto& h : market->RackSystems)
        if (RackSystem* r = h.get();
            r && r->RackPathName == name && !r->gameObject().pendingDestroy())
            return r;
    return nullptr;
}

std::string StoreGrowth::RackPath(int id) {
    RackSystem* r = RackOf(id);
    return r ? r->gameObject().Path() : std::string();
}

// Yaw is 180 degrees plus 90 for a quarter turn, so 1 gives 270. It must agree with FrontOf, from
// which Footprint derives the standing room.
void StoreGrowth::Pose(engine::GameObject& rack, int x, int z, int turns) const {
    engine::GameObject* store = gameObject().parent();
    const glm::vec3 local = CellCentre(x, z);
    rack.transform().setPosition(store ? store->transform().TransformPoint(local) : local);
    rack.transform().setLocalRotation(
        engine::QuatFromEuler({0.f, 180.f + 90.f * static_cast<float>(turns % 4), 0.f}));
}

// Creates and poses the rack and adds it to the market, at the end of the search order. Payment
// and Layout are left to the caller, and routing needs a navigation refresh first.
RackSystem* StoreGrowth::Build(const PlacedRack& r) {
    const RackKind* kind = table_->KindOf(r.Kind);
    MarketManager* market = MarketManager::instance.get();
    if (!kind || !hooks.buildRack || !market) return nullptr;
    RackSystem* rack = hooks.buildRack(*kind, BoughtName(r.Id));
    if (!rack) return nullptr;
    Pose(rack->gameObject(), r.X, r.Z, r.Turns);
    market->RackSystems.emplace_back(rack);
    if (hooks.rackPlaced) hooks.rackPlaced(*rack);
    return rack;
}

void StoreGrowth::RemovePath(const std::string& name) {
    for (auto* path : world().FindObjectsOfType<engine::WaypointPath>())
        if (path->pathName == name) world().Destroy(&path->gameObject());
}

// Replaces the rack's customer path with one from just inside the entrance to its CustomerSpot.
// Navigation must already include the rack. The old path is removed after the checks, so a false
// result leaves it as it was.
bool StoreGrowth::Route(RackSystem& rack) {
    engine::GameObject* store = gameObject().parent();
    engine::GameObject* spot = rack.gameObject().Find("CustomerSpot");
    engine::GameObject* paths = store ? store->Find("Paths") : nullptr;
    if (!store || !spot || !paths) return false;
    const glm::vec3 from = store->transform().TransformPoint({0.f, 0.f, -HalfDepth + 0.8f});
    const glm::vec3 to = spot->transform().position();
    const std::vector<glm::vec3> corners = engine::NavMesh::CalculatePath(engine(), from, to);
    // The found path can end short of the goal; up to 0.6 is accepted, and the last point is then
    // set to the spot itself.
    if (corners.empty() || glm::distance(corners.back(), to) > kReachSpot) return false;
    RemovePath(rack.RackPathName);
    auto& go = world().CreateObject("Path" + rack.RackPathName, paths);
    auto& path = go.AddComponent<engine::WaypointPath>();
    path.pathName = rack.RackPathName;
    for (const glm::vec3& p : corners) {
        glm::vec3 l = go.transform().InverseTransformPoint(p);
        l.y = 0.f;
        path.points.push_back(l);
    }
    path.points.back() = go.transform().InverseTransformPoint(to);
    // A path component added after its object woke registers itself when enabled.
    path.setEnabled(false);
    path.setEnabled(true);
    return true;
}

void StoreGrowth::Refresh() {
    if (hooks.refreshNavigation) hooks.refreshNavigation();
    MarketManager* market = MarketManager::instance.get();
    if (!market) return;
    // Bought racks get new routes, since a changed floor or rack can alter the way. One that finds
    // none keeps its former path.
    for (const PlacedRack& r : Layout.Racks)
        if (RackSystem* rack = RackOf(r.Id)) Route(*rack);
}

// Returns the new id, or 0 with the reason in LastRefusal. Money is taken before building, so a
// later failure has to give the whole price back, and the id is used up only on success.
int StoreGrowth::BuyRack(const std::string& kindName, int x, int z, int turns) {
    turns = ((turns % 4) + 4) % 4;
    LastRefusal = Refusal(kindName, x, z, turns);
    if (!LastRefusal.empty()) return 0;
    const RackKind* kind = table_->KindOf(kindName);
    if (!Pay(kind->Price)) return 0;
    PlacedRack r{Layout.NextId, kindName, x, z, turns, kind->Price};
    RackSystem* rack = Build(r);
    if (rack) {
        if (hooks.refreshNavigation) hooks.refreshNavigation();
        if (!Route(*rack)) {
            LastRefusal = "Customers could not walk to the rack there";
            if (MarketManager* market = MarketManager::instance.get())
                std::erase_if(market->RackSystems, [&](const auto& h) { return h.get() == rack; });
            if (hooks.rackRemoved) hooks.rackRemoved(*rack);
            world().Destroy(&rack->gameObject());
            rack = nullptr;
        }
    } else {
        LastRefusal = "The rack could not be built";
    }
    if (!rack) {
        Refund(kind->Price);
        if (hooks.refreshNavigation) hooks.refreshNavigation();
        return 0;
    }
    ++Layout.NextId;
    Layout.Racks.push_back(r);
    Save();
    return r.Id;
}

bool StoreGrowth::MoveRack(int id, int x, int z, int turns) {
    turns = ((turns % 4) + 4) % 4;
    auto it = std::find_if(Layout.Racks.begin(), Layout.Racks.end(),
                           [&](const PlacedRack& r) { return r.Id == id; });
    RackSystem* rack = RackOf(id);
    if (it == Layout.Racks.end() || !rack) {
        LastRefusal = "There is no such rack";
        return false;
    }
    LastRefusal = Refusal(it->Kind, x, z, turns, id);
    if (!LastRefusal.empty()) return false;
    const PlacedRack before = *it;
    // The rack must stand in its new place before navigation is rebuilt, or Route would plan
    // around the old one. Layout changes after success, so a failure needs just the old pose and a
    // Refresh.
    Pose(rack->gameObject(), x, z, turns);
    if (hooks.refreshNavigation) hooks.refreshNavigation();
    if (!Route(*rack)) {
        LastRefusal = "Customers could not walk to the rack there";
        Pose(rack->gameObject(), before.X, before.Z, before.Turns);
        Refresh();
        return false;
    }
    it->X = x;
    it->Z = z;
    it->Turns = turns;
    if (hooks.rackPlaced) hooks.rackPlaced(*rack);
    Save();
    return true;
}

bool StoreGrowth::SellRack(int id) {
    auto it = std::find_if(Layout.Racks.begin(), Layout.Racks.end(),
                           [&](const PlacedRack& r) { return r.Id == id; });
    RackSystem* rack = RackOf(id);
    if (it == Layout.Racks.end() || !rack) {
        LastRefusal = "There is no such rack";
        return false;
    }
    // A cell reserved for a piece on its way counts as taken, so it blocks the sale as well.
    if (rack->FreeCellCount() < rack->CellCount()) {
        LastRefusal = "Take the goods off the rack first";
        return false;
    }
    // Rounded down from the price paid, not the current price: 75 paid at a share of 0.5 gives 37.
    // Worked out before the entry is erased.
    const int back =
        static_cast<int>(std::floor(static_cast<float>(it->Paid) * table_->SellBackShare));
    if (MarketManager* market = MarketManager::instance.get())
        std::erase_if(market->RackSystems, [&](const auto& h) { return h.get() == rack; });
    if (hooks.rackRemoved) hooks.rackRemoved(*rack);
    RemovePath(rack->RackPathName);
    world().Destroy(&rack->gameObject());
    Layout.Racks.erase(it);
    Save();
    Refund(back);
    if (hooks.refreshNavigation) hooks.refreshNavigation();
    LastRefusal.clear();
    return true;
}

// ---- placing by eye ----

void StoreGrowth::StartPlacing(const std::string& kind) {
    if (!table_ || !table_->KindOf(kind)) return;
    Placing = true;
    GhostKind = kind;
    GhostTurns = 0;
    // 0 tells Confirm to buy; StartMoving stores a rack's id instead.
    movingId_ = 0;
    ShowGhost(true);
}

void StoreGrowth::StartMoving(int id) {
    auto it = std::find_if(Layout.Racks.begin(), Layout.Racks.end(),
                           [&](const PlacedRack& r) { return r.Id == id; });
    if (it == Layout.Racks.end()) return;
    Placing = true;
    GhostKind = it->Kind;
    GhostTurns = it->Turns;
    movingId_ = id;
    ShowGhost(true);
}

void StoreGrowth::Rotate() {
    GhostTurns = (GhostTurns + 1) % 4;
    UpdateGhost();
}

// The ghost is brought up to date first, so the cell used is the one looked at now. A refusal
// leaves placing on, ready for another try; Cancel on success just ends the mode.
bool StoreGrowth::Confirm() {
    if (!Placing) return false;
    UpdateGhost();
    const bool ok = movingId_ ? MoveRack(movingId_, GhostX, GhostZ, GhostTurns)
                              : BuyRack(GhostKind, GhostX, GhostZ, GhostTurns) != 0;
    if (ok) Cancel();
    return ok;
}

void StoreGrowth::Cancel() {
    Placing = false;
    movingId_ = 0;
    ShowGhost(false);
}

void StoreGrowth::ShowGhost(bool on) {
    if (!on) {
        if (auto* g = ghost_.get()) g->SetActive(false);
        return;
    }
    if (!ghost_.get()) {
        auto& g = world().CreateObject("Ghost", &gameObject());
        g.AddComponent<engine::MeshRenderer>().shape = engine::PrimitiveShape::Box;
        ghost_ = engine::Handle<engine::GameObject>(&g);
    }
    ghost_.get()->SetActive(true);
    UpdateGhost();
}

void StoreGrowth::UpdateGhost() {
    engine::GameObject* g = ghost_.get();
    engine::GameObject* store = gameObject().parent();
    const RackKind* kind = table_ ? table_->KindOf(GhostKind) : nullptr;
    if (!g || !store || !kind) return;
    if (engine::Camera* cam = engine::Camera::main(world())) {
        const engine::Ray ray = cam->ViewportPointToRay({0.5f, 0.5f});
        // A level or upward look meets no floor ahead, so the ghost keeps its last cell.
        if (ray.direction.y < -0.05f) {
            // Distance along the ray to y 0: an eye at 1.6 looking down with direction y -0.4
            // gives 4; at -0.1 it would be 16 and is capped to 8.
            const float t = std::min(-ray.origin.y / ray.direction.y, kGhostReach);
            const glm::ivec2 cell =
                CellAt(store->transform().InverseTransformPoint(ray.GetPoint(t)));
            GhostX = cell.x;
            GhostZ = cell.y;
        }
    }
    LastRefusal = Refusal(GhostKind, GhostX, GhostZ, GhostTurns, movingId_);
    GhostFits = LastRefusal.empty();
    const Box b = Footprint(*kind, GhostX, GhostZ, GhostTurns, false);
    const float h = kind->Height();
    g->transform().setPosition(store->transform().TransformPoint(
        {(b.lo.x + b.hi.x) * 0.5f, h * 0.5f, (b.lo.y + b.hi.y) * 0.5f}));
    // No turn is set, because Footprint has already swapped width and depth for the quarter turn.
    g->transform().setLocalRotation({1.f, 0.f, 0.f, 0.f});
    if (auto* r = g->GetComponent<engine::MeshRenderer>()) {
        r->scale = {b.hi.x - b.lo.x, h, b.hi.y - b.lo.y};
        r->color =
            GhostFits ? glm::vec4(0.3f, 0.85f, 0.45f, 0.45f) : glm::vec4(0.95f, 0.3f, 0.3f, 0.45f);
        r->castShadows = false;
    }
}

void StoreGrowth::Update() {
    if (!Placing) return;
    auto& in = engine().input();
    // Key names are the window's own ("R"); Escape stays the store's Back (the pause menu),
    // and placing goes on under it.
    if (in.GetKeyDown("R")) Rotate();
    // Runs on each frame of placing, so the ghost's colour and LastRefusal follow the look.
    UpdateGhost();
    if (in.GetButtonDown("Place"))
        Confirm();
    else if (in.GetButtonDown("Drop"))
        Cancel();
}

}  // namespace game
