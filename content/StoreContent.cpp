// The store rooms of the gameplay scenes, the goods each level lays out, and the market's
// script types.

#include "art/Shapes.h"
#include "content/StoreContent.h"
#include "content/StoreDressing.h"
#include "market/GoodsUnlocks.h"
#include "art/Colour.h"

#include "conversation/ConversationContent.h"
#include "content/StoreGoods.h"
#include "art/StoreLayout.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

#include "data/ShopItem.h"
#include "data/StoreGrowthData.h"
#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/StockLedger.h"
#include "market/RackSystem.h"
#include "player/CurvedMotion.h"

#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Waypoints.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game {

// Hands out the level's goods one rack's worth at a time: batch k starts its pieces' curved
// motions k * Interval seconds after the level starts, so each batch registers (1.0-1.5 s after
// its start) only once the batch before it has taken its cells.
class StockDelivery : public engine::Component {
    SM_COMPONENT(StockDelivery, Batches, Interval)

  public:
    std::vector<engine::Handle<engine::GameObject>> Batches;
    float Interval = 0.6f;

    void Start() override { StartCoroutine(Deliver()); }

  private:
    engine::Routine Deliver() {
        for (size_t k = 1; k < Batches.size(); ++k) {
            co_await engine::WaitForSeconds(Interval);
            if (engine::GameObject* batch = Batches[k].get())
                for (auto* motion : batch->GetComponentsInChildren<CurvedMotion>(true))
                    motion->setEnabled(true);
        }
    }
};

namespace {

using content::Draw;

using ::game::content::Rgb;

using engine::GameObject;
using engine::PrimitiveShape;

using store::FirstBoard;
using store::kCellPitch;
using store::kRackDepth;
using store::PlanFor;
using store::RackHeight;
using store::RackPlan;
using store::RackWidth;
using store::RowPitch;
using store::SpotOf;
using store::StorePlan;

std::string RackName(size_t i) {
    return "Rack" + std::to_string(i + 1);
}

// ---- building blocks ----

// A solid box: drawn and collidable, on `go` itself.
void SolidBox(GameObject& go, glm::vec4 color, glm::vec3 center, glm::vec3 size) {
    Draw(go, PrimitiveShape::Box, color, center, size);
    auto& c = go.AddComponent<engine::BoxCollider>();
    c.setCenter(center);
    c.setSize(size);
}

GameObject& Block(GameObject& parent, const std::string& name, glm::vec4 color, glm::vec3 center,
                  glm::vec3 size) {
    auto& go = parent.world().CreateObject(name, &parent);
    SolidBox(go, color, center, size);
    return go;
}

void BuildRoom(GameObject& root, const StorePlan& p) {
    const float w = p.halfWidth, d = p.halfDepth, h = p.wallHeight, t = 0.2f;
    Block(root, "Floor", p.floor, {0.f, -0.1f, 0.f}, {2.f * w + 2 * t, 0.2f, 2.f * d + 2 * t});
    auto& walls = root.world().CreateObject("Walls", &root);
    Block(walls, "BackWall", p.wall, {0.f, h * 0.5f, d + t * 0.5f}, {2.f * w + 2 * t, h, t});
    Block(walls, "LeftWall", p.wall, {-w - t * 0.5f, h * 0.5f, 0.f}, {t, h, 2.f * d});
    Block(walls, "RightWall", p.wall, {w + t * 0.5f, h * 0.5f, 0.f}, {t, h, 2.f * d});
    const float seg = w - p.doorHalfWidth;
    Block(walls, "FrontWallLeft", p.wall,
          {-(p.doorHalfWidth + seg * 0.5f), h * 0.5f, -d - t * 0.5f}, {seg + t, h, t});
    Block(walls, "FrontWallRight", p.wall, {p.doorHalfWidth + seg * 0.5f, h * 0.5f, -d - t * 0.5f},
          {seg + t, h, t});
    // Above the door.
    Block(walls, "Lintel", p.wall, {0.f, h - 0.35f, -d - t * 0.5f},
          {2.f * p.doorHalfWidth, 0.7f, t});
    // A coloured skirting strip around the room and the store's sign over the door.
    auto& trim = root.world().CreateObject("Trim", &root);
    Draw(trim, PrimitiveShape::Box, p.trim, {0.f, 0.15f, d - 0.01f}, {2.f * w, 0.3f, 0.02f});
    Draw(trim, PrimitiveShape::Box, p.trim, {-w + 0.01f, 0.15f, 0.f}, {0.02f, 0.3f, 2.f * d});
    Draw(trim, PrimitiveShape::Box, p.trim, {w - 0.01f, 0.15f, 0.f}, {0.02f, 0.3f, 2.f * d});
    Draw(trim, PrimitiveShape::Box, p.trim, {0.f, h - 0.35f, -d - 0.12f},
         {2.f * p.doorHalfWidth + 0.6f, 0.5f, 0.04f});

    auto& entrance = root.world().CreateObject("Entrance", &root);
    entrance.transform().setLocalPosition({0.f, 0.f, -d - 1.f});
    Draw(entrance, PrimitiveShape::Plane, Rgb(90, 90, 96), {0.f, 0.01f, 0.8f},
         {2.f * p.doorHalfWidth, 1.f, 1.2f});

    // The checkout counter goes here; only a floor marking for now.
    auto& checkout = root.world().CreateObject("CheckoutArea", &root);
    checkout.transform().setLocalPosition(p.checkout);
    Draw(checkout, PrimitiveShape::Plane, Rgb(180, 200, 220), {0.f, 0.005f, 0.f},
         {p.checkoutSize.x, 1.f, p.checkoutSize.y});

    auto& pallet = root.world().CreateObject("Pallet", &root);
    pallet.transform().setLocalPosition(p.pallet);
    SolidBox(pallet, Rgb(170, 130, 80), {0.f, 0.06f, 0.f}, {2.6f, 0.12f, 1.8f});
}

// A rack: frame colliders on the rack object itself (so the look ray finds the RackSystem
// between the goods), rows of cells on shelf boards.
void BuildRack(GameObject& root, const std::string& name, const RackPlan& r, glm::vec4 trim) {
    auto& w = root.world();
    // Racks are built with their front on their own forward axis (+z) and turned to face the
    // entrance (world -z).
    auto& rack = w.CreateObject(name, &root);
    rack.transform().setLocalPosition(r.position);
    rack.transform().setLocalRotation(engine::QuatFromEuler({0.f, 180.f, 0.f}));
    auto& sys = rack.AddComponent<RackSystem>();
    sys.RackPathName = name;
    sys.RackID = r.rackClass;

    const std::string_view cls = r.rackClass;
    const float width = RackWidth(r), height = RackHeight(r), depth = kRackDepth;
    const glm::vec4 frame = cls == store::kFridge    ? Rgb(235, 240, 245)
                            : cls == store::kProduce ? Rgb(150, 105, 60)
                                                     : Rgb(150, 156, 164);
    const glm::vec4 back = cls == store::kFridge    ? Rgb(170, 210, 235)
                           : cls == store::kProduce ? Rgb(120, 85, 50)
                                                    : Rgb(205, 208, 212);
    SolidBox(rack, back, {0.f, height * 0.5f, -depth * 0.5f + 0.02f}, {width, height, 0.04f});
    SolidBox(rack, frame, {-width * 0.5f + 0.025f, height * 0.5f, 0.f}, {0.05f, height, depth});
    SolidBox(rack, frame, {width * 0.5f - 0.025f, height * 0.5f, 0.f}, {0.05f, height, depth});
    SolidBox(rack, frame, {0.f, FirstBoard(r.rackClass) * 0.5f, 0.f},
             {width, FirstBoard(r.rackClass), depth});
    // Header sign in the class colour.
    const glm::vec4 sign = cls == store::kFridge    ? Rgb(40, 110, 210)
                           : cls == store::kProduce ? Rgb(70, 160, 50)
                                                    : trim;
    Draw(rack, PrimitiveShape::Box, sign, {0.f, height + 0.12f, 0.f}, {width, 0.24f, 0.06f});
    if (cls == store::kFridge) {
        // Glass front strip lights.
        Draw(rack, PrimitiveShape::Box, Rgb(250, 250, 255), {0.f, height - 0.05f, depth * 0.5f},
             {width, 0.04f, 0.02f});
    }

    const float pitch = RowPitch(r.rackClass);
    for (int row = 0; row < r.rows; ++row) {
        auto& rowGo = w.CreateObject("Row" + std::to_string(row + 1), &rack);
        const float boardTop = FirstBoard(r.rackClass) + pitch * static_cast<float>(row);
        rowGo.transform().setLocalPosition({0.f, boardTop, 0.f});
        rowGo.AddComponent<RackRows>();
        if (row > 0) {
            // The board is the rack's own, like the frame: looking at it is looking at the rack.
            SolidBox(rack, frame, {0.f, boardTop - 0.02f, 0.f}, {width - 0.1f, 0.04f, depth});
            // Price rail along the board's edge.
            Draw(rowGo, PrimitiveShape::Box, sign, {0.f, -0.03f, depth * 0.5f + 0.005f},
                 {width - 0.1f, 0.05f, 0.01f});
        }
        for (int c = 0; c < r.cells; ++c) {
            auto& cell = w.CreateObject("Cell" + std::to_string(c + 1), &rowGo);
            cell.transform().setLocalPosition(
                {-width * 0.5f + 0.05f + kCellPitch * (static_cast<float>(c) + 0.5f), 0.f, 0.03f});
            cell.AddComponent<RackCells>();
        }
    }
    // Top board.
    SolidBox(rack, frame, {0.f, height - 0.02f, 0.f}, {width, 0.04f, depth});

    auto& spot = w.CreateObject("CustomerSpot", &rack);
    spot.transform().setLocalPosition({0.f, 0.f, kRackDepth * 0.5f + 0.8f});
}

void BuildPaths(GameObject& root, const StorePlan& p) {
    auto& paths = root.world().CreateObject("Paths", &root);
    for (size_t i = 0; i < p.racks.size(); ++i) {
        auto& go = root.world().CreateObject("Path" + RackName(i), &paths);
        auto& path = go.AddComponent<engine::WaypointPath>();
        path.pathName = RackName(i);
        path.points = p.racks[i].route;
        path.points.push_back(SpotOf(p.racks[i]));
    }
}

void BuildStore(GameObject& root, const StorePlan& p) {
    auto& w = root.world();
    w.Construct([&] {
        BuildRoom(root, p);
        auto& racks = w.CreateObject("Racks", &root);
        for (size_t i = 0; i < p.racks.size(); ++i)
            BuildRack(racks, RackName(i), p.racks[i], p.trim);
        BuildPaths(root, p);
        content::BuildStoreCharacters(root, p.halfDepth, p.pallet);

        // The customer system's object; inactive until the store opens.
        auto& npcs = w.CreateObject("Npcs", &root);
        npcs.SetActive(false);

        auto& marketGo = w.CreateObject("MarketManager", &root);
        auto& market = marketGo.AddComponent<MarketManager>();
        for (auto* rack : racks.GetComponentsInChildren<RackSystem>())
            market.RackSystems.emplace_back(rack);
        market.Npcs = engine::Handle<GameObject>(&npcs);
        market.ShopOpenClose = true;
        marketGo.AddComponent<StockLedger>();
    });
}

// The catalogue's goods of a rack class whose template exists (any usable goods when the class
// has none; none at all when no record names a template), in catalogue order. A level starts
// with the goods sold from the first shop level only: those a shop level unlocks are the
// player's to order.
std::vector<const ShopItem::Item*> GoodsOfClass(engine::Engine& eng, const ShopItemScriptable& cat,
                                                std::string_view cls) {
    std::vector<const ShopItem::Item*> out;
    const engine::Resources& res = eng.resources();
    auto usable = [&](const ShopItem::Item& rec) {
        return !rec.ItemObject.empty() && res.FindTemplate(rec.ItemObject) != nullptr &&
               GoodsUnlocks::LevelOf(eng, rec.Name) <= 1;
    };
    for (auto& rec : cat.AllShopItems) {
        const std::string lookName = rec.ItemObject.substr(rec.ItemObject.rfind('/') + 1);
        if (usable(rec) && cls == store::RackClassOf(lookName)) out.push_back(&rec);
    }
    if (out.empty())
        for (auto& rec : cat.AllShopItems)
            if (usable(rec)) out.push_back(&rec);
    return out;
}

}  // namespace

RackSystem* BuildPlacedRack(GameObject& storeRoot, const RackKind& kind, const std::string& name) {
    GameObject* racks = storeRoot.Find("Racks");
    if (!racks) return nullptr;
    const std::string_view cls = kind.RackClass;
    // The rack builder keeps the class text for the rack's whole build.
    const char* rackClass = cls == store::kFridge    ? store::kFridge
                            : cls == store::kProduce ? store::kProduce
                                                     : store::kShelf;
    const RackPlan plan{rackClass, std::max(1, kind.Rows), std::max(1, kind.Cells), {}, {}};
    GameObject* made = nullptr;
    storeRoot.world().Construct([&] {
        BuildRack(*racks, name, plan, PlanFor(Modes::Story).trim);
        made = racks->Find(name);
        // Its shelf edges carry price tags like the authored racks'.
        if (made) content::AddPriceTags(*made);
    });
    return made ? made->GetComponent<RackSystem>() : nullptr;
}

void BuildStoryStore(GameObject& sceneRoot) {
    BuildStore(sceneRoot, PlanFor(Modes::Story));
}

void BuildStoreVariant(GameObject& sceneRoot, Modes mode) {
    if (mode == Modes::Story || mode == Modes::MainMenu) {
        BuildStoryStore(sceneRoot);
        return;
    }
    BuildStore(sceneRoot, PlanFor(mode));
}

void LayOutLevelGoods(GameObject& levelRoot, int levelIndex, Modes mode) {
    auto& w = levelRoot.world();
    auto cat = w.engine().resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    if (!cat || cat->AllShopItems.empty()) return;
    const StorePlan& p = PlanFor(mode == Modes::MainMenu ? Modes::Story : mode);

    // Later levels start with fuller shelves; the last racks in search order stay partly empty,
    // so the player always has room to restock.
    int capacity = 0;
    for (auto& r : p.racks) capacity += r.rows * r.cells;
    const float share = std::clamp(0.5f + 0.1f * static_cast<float>(levelIndex), 0.5f, 0.9f);
    int remaining = static_cast<int>(std::round(share * static_cast<float>(capacity)));

    w.Construct([&] {
        auto& goods = w.CreateObject("Goods", &levelRoot);
        auto& delivery = goods.AddComponent<StockDelivery>();
        int placed = 0;
        for (size_t k = 0; k < p.racks.size() && remaining > 0; ++k) {
            const RackPlan& rack = p.racks[k];
            const int count = std::min(remaining, rack.rows * rack.cells);
            remaining -= count;
            auto& batch = w.CreateObject("Batch" + std::to_string(k + 1), &goods);
            delivery.Batches.emplace_back(&batch);
            const auto kinds = GoodsOfClass(w.engine(), *cat, rack.rackClass);
            if (kinds.empty()) {
                w.engine().log().Info(
                    "No shop item names a goods template; the level starts "
                    "with empty shelves");
                break;
            }
            for (int i = 0; i < count; ++i) {
                const ShopItem::Item& rec =
                    *kinds[static_cast<size_t>(i + levelIndex) % kinds.size()];
                // On the pallet: 8 x 5 per layer, layers 0.45 apart.
                const int slot = placed++;
                const int layer = slot / 40, inLayer = slot % 40;
                const glm::vec3 at =
                    p.pallet + glm::vec3(-1.05f + 0.3f * static_cast<float>(inLayer % 8),
                                         0.12f + 0.45f * layer,
                                         -0.7f + 0.35f * static_cast<float>(inLayer / 8));
                // Facing the entrance like the racks' goods.
                GameObject* piece = w.Instantiate(rec.ItemObject, at,
                                                  engine::QuatFromEuler({0.f, 180.f, 0.f}), &batch);
                if (!piece) continue;
                if (auto* motion = piece->GetComponent<CurvedMotion>()) {
                    motion->MoveOnStart = true;
                    motion->setEnabled(k == 0);
                }
            }
        }
    });
}

void AddStoreTemplates(engine::Engine& eng) {
    engine::AddSceneServices(eng);
    eng.types().Type<StockDelivery>();
    store::AddGoodsTemplates(eng);
}

}  // namespace game
