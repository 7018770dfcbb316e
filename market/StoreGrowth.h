#pragma once
// The store the player grows (on "Store/Growth" where the mode lets the player own the store).
// It owns the saved layout (data/StoreGrowthData.h, under kStoreLayoutKey) and keeps the scene
// in step with it:
//
//  - BuyFloorSpace: pays the next floor-space price, moves the back wall ExtensionDepth back,
//    re-bakes the navigation mesh over the new floor and raises the shop level
//    (EconomySystemManager::ShopLevel(true)).
//  - BuyRack / MoveRack / SellRack: a rack of a kind of the table, centred on a cell of the
//    floor grid and turned in quarter turns. A place is refused (Refusal says why) when the
//    rack or the space its customers stand in would leave the floor, meet a solid box of the
//    store (walls, racks, counter, pallet, desk) or cross a customer's path. A placed rack joins
//    the market's racks and gets its customers' path from the entrance, walked on the
//    navigation mesh; a place the mesh does not reach is refused too. Moving takes the goods in
//    its cells along; a rack still holding goods is not sold. Selling pays back SellBackShare of
//    what it cost.
//  - Placing: StartPlacing(kind) / StartMoving(id) show a ghost of the rack where the player
//    looks on the floor, green where it fits and red where not; Rotate turns it, Confirm buys or
//    moves it there, Cancel stops.
//
// Loading: a saved text that is not a layout logs one line, is kept aside under
// kStoreLayoutKey + ".unreadable" and the store stays as authored; a saved rack that no longer
// fits is left out with one log line and its price refunded, so nothing bought is lost.
//
// The scene work the market does not know how to do (building a rack, lengthening the room,
// baking the navigation, the customers' zone and the customer count) and the wallet come in
// through Hooks, set by the content that builds the store.

#include "data/StoreGrowthData.h"

#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class RackSystem;

class StoreGrowth : public engine::Component {
    SM_COMPONENT(StoreGrowth, HalfWidth, HalfDepth, Layout, ShopLevelNow, Placing, GhostKind,
                 GhostX, GhostZ, GhostTurns, GhostFits, LastRefusal)
  public:
    struct Hooks {
        // Builds a rack of `kind` named `name` below the store's racks (unplaced); its
        // RackSystem is returned.
        std::function<RackSystem*(const RackKind& kind, const std::string& name)> buildRack;
        // The room is `extraDepth` metres longer than authored.
        std::function<void(float extraDepth)> resizeRoom;
        // The navigation mesh is baked again over the store as it stands.
        std::function<void()> refreshNavigation;
        // The rack stands where it will stay: its customers' zone follows (made or moved).
        std::function<void(RackSystem& rack)> rackPlaced;
        // The rack is going away.
        std::function<void(RackSystem& rack)> rackRemoved;
        // The shop level is now `level`.
        std::function<void(int level)> shopLevelChanged;
        // The wallet: spends a price when the cash covers it, pays an amount back, raises the
        // shop level by one (EconomySystemManager::ShopLevel(true)).
        std::function<bool(int price)> spend;
        std::function<void(int amount)> credit;
        std::function<void()> raiseShopLevel;
    };
    Hooks hooks;

    float HalfWidth = 8.f;  // the authored room: floor x -HalfWidth..HalfWidth
    float HalfDepth = 8.f;  // z -HalfDepth..HalfDepth (+ the bought floor)
    StoreLayoutData Layout;
    int ShopLevelNow = 1;
    bool Placing = false;
    std::string GhostKind;
    int GhostX = 0, GhostZ = 0, GhostTurns = 0;
    bool GhostFits = false;
    std::string LastRefusal;  // why the last refused purchase or move was refused

    void Start() override;
    void Update() override;

    // ---- what scripts and screens call ----
    bool BuyFloorSpace();
    // The price of the next floor space (0 when there is no more to buy).
    int FloorSpacePrice();
    int Extensions() { return Layout.Extensions; }
    // Buys a rack and places it at grid cell (x, z), turned `turns` quarter turns. The new
    // rack's id, or 0 when refused (LastRefusal says why; nothing is charged).
    int BuyRack(const std::string& kind, int x, int z, int turns);
    bool MoveRack(int id, int x, int z, int turns);
    bool SellRack(int id);
    // Why a rack of `kind` could not stand at (x, z, turns) ("" when it can); `ignoreId` is a
    // bought rack left out of the check (the one being moved).
    std::string Refusal(const std::string& kind, int x, int z, int turns, int ignoreId = 0);
    int RackCount() { return static_cast<int>(Layout.Racks.size()); }
    // The object path of a bought rack ("" when there is none with that id).
    std::string RackPath(int id);
    // The grid cell nearest to a point on the floor (store space).
    glm::ivec2 CellAt(glm::vec3 local) const;
    glm::vec3 CellCentre(int x, int z) const;
    float FloorBackEdge() const;

    void StartPlacing(const std::string& kind);
    void StartMoving(int id);
    void Rotate();
    bool Confirm();
    void Cancel();

    const StoreGrowthTable& table() const { return *table_; }
    static StoreGrowth* Current(engine::World& w);

  private:
    struct Box {
        glm::vec2 lo, hi;  // store space, x and z
    };
    bool Pay(int price);
    void Refund(int amount);
    void Save();
    void Load();
    void ApplyExtensions();
    RackSystem* Build(const PlacedRack& r);
    void Pose(engine::GameObject& rack, int x, int z, int turns) const;
    bool Route(RackSystem& rack);
    void RemovePath(const std::string& name);
    RackSystem* RackOf(int id) const;
    Box Footprint(const RackKind& kind, int x, int z, int turns, bool withSpot) const;
    void UpdateGhost();
    void ShowGhost(bool on);
    void Refresh();

    std::shared_ptr<StoreGrowthTable> table_;
    int movingId_ = 0;
    engine::Handle<engine::GameObject> ghost_;
};

}  // namespace game
