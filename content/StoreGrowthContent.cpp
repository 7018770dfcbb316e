// The store the player grows: the growth component on the story store, and the scene work it
// asks for (the longer room, bought racks, their customers' zones, the navigation, the
// customers a shop level adds).

#include "content/StoreGrowthContent.h"

#include "art/StoreLayout.h"
#include "art/Colour.h"
#include "customers/CustomerContent.h"
#include "art/Shapes.h"
#include "content/StoreContent.h"
#include "customers/StreetContent.h"

#include "customers/NpcSystem.h"
#include "economy/EconomySystemManager.h"
#include "market/RackSystem.h"
#include "market/StoreGrowth.h"

#include "platform/engine/World.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Physics.h"

#include <cmath>

namespace game::content {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;

constexpr float kWall = 0.2f;  // wall thickness, as the authored room's

glm::vec3 BoxSize(GameObject* go) {
    auto* c = go ? go->GetComponent<engine::BoxCollider>() : nullptr;
    return c ? c->size : glm::vec3(0.f);
}

glm::vec4 ColourOf(GameObject* go, glm::vec4 fallback) {
    auto* r = go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
    return r ? r->color : fallback;
}

void SolidBlock(GameObject& parent, const std::string& name, glm::vec4 colour, glm::vec3 centre,
                glm::vec3 size) {
    auto& go = parent.world().CreateObject(name, &parent);
    Draw(go, PrimitiveShape::Box, colour, centre, size);
    auto& c = go.AddComponent<engine::BoxCollider>();
    c.setCenter(centre);
    c.setSize(size);
}

// The room `extra` metres longer: the back wall (with its skirting) moves back, and the new
// floor between gets side walls, a ceiling and lights of its own.
void ResizeRoom(GameObject& store, float halfWidth, float halfDepth, float extra) {
    auto& w = store.world();
    GameObject* walls = store.Find("Walls");
    GameObject* back = walls ? walls->Find("BackWall") : nullptr;
    if (!back) return;
    glm::vec3 wallAt = back->transform().localPosition;
    wallAt.z = extra;
    back->transform().setLocalPosition(wallAt);
    if (GameObject* trim = store.Find("Trim"))
        for (auto* r : trim->GetComponents<engine::MeshRenderer>())
            if (std::abs(r->scale.z - 0.02f) < 1e-3f && r->offset.y < 1.f)
                r->offset.z = halfDepth + extra - 0.01f;  // the back wall's skirting
    for (const auto& child : store.children())
        if (child->name() == "FloorExtension") {
            child->SetActive(false);
            w.Destroy(child.get());
        }
    if (extra <= 0.f) return;

    const float h = BoxSize(back).y > 0.f ? BoxSize(back).y : 3.f;
    const glm::vec4 wall = ColourOf(back, Rgb(236, 228, 210));
    const glm::vec4 floor = ColourOf(store.Find("Floor"), Rgb(214, 210, 200));
    const float zMid = halfDepth + extra * 0.5f;
    w.Construct([&] {
        auto& ext = w.CreateObject("FloorExtension", &store);
        SolidBlock(ext, "Floor", floor, {0.f, -0.1f, zMid},
                   {2.f * halfWidth + 2.f * kWall, 0.2f, extra});
        SolidBlock(ext, "LeftWall", wall, {-halfWidth - kWall * 0.5f, h * 0.5f, zMid},
                   {kWall, h, extra});
        SolidBlock(ext, "RightWall", wall, {halfWidth + kWall * 0.5f, h * 0.5f, zMid},
                   {kWall, h, extra});
        // A seam where the old back wall stood, so the new floor reads as bought.
        Draw(ext, PrimitiveShape::Box, Rgb(180, 176, 166), {0.f, 0.002f, halfDepth},
             {2.f * halfWidth, 0.004f, 0.08f}, false);
        Draw(ext, PrimitiveShape::Box, Rgb(245, 245, 240), {0.f, h + 0.05f, zMid},
             {2.f * halfWidth + 0.4f, 0.1f, extra}, false);
        for (float x = -halfWidth + 2.f; x < halfWidth - 1.f; x += 3.f)
            for (float z = halfDepth + 1.f; z < halfDepth + extra; z += 3.f)
                Draw(ext, PrimitiveShape::Box, Rgb(255, 255, 235), {x, h - 0.02f, z},
                     {1.2f, 0.04f, 0.3f}, false);
    });
}

}  // namespace

void BuildStoreGrowth(GameObject& store, Modes mode) {
    // Only the story store is the player's own to grow; the other modes keep their rooms.
    if (mode != Modes::Story) return;
    auto& w = store.world();
    const glm::vec2 half = StoreRoomHalfSize(mode);
    StoreGrowth* growth = nullptr;
    w.Construct([&] {
        auto& go = w.CreateObject("Growth", &store);
        growth = &go.AddComponent<StoreGrowth>();
        growth->HalfWidth = half.x;
        growth->HalfDepth = half.y;
    });
    engine::Handle<GameObject> storeH(&store);
    engine::Handle<StoreGrowth> growthH(growth);
    auto& hooks = growth->hooks;
    hooks.buildRack = [storeH](const RackKind& kind, const std::string& name) -> RackSystem* {
        GameObject* s = storeH.get();
        return s ? BuildPlacedRack(*s, kind, name) : nullptr;
    };
    hooks.resizeRoom = [storeH, half](float extra) {
        if (GameObject* s = storeH.get()) ResizeRoom(*s, half.x, half.y, extra);
    };
    hooks.refreshNavigation = [storeH, growthH, half] {
        GameObject* s = storeH.get();
        StoreGrowth* g = growthH.get();
        if (s && g)
            RefreshStoreNavigation(s->world(), *s, half.x, half.y, g->FloorBackEdge() - half.y);
    };
    hooks.rackPlaced = [storeH](RackSystem& rack) {
        if (GameObject* s = storeH.get()) PlaceRackZone(*s, rack);
    };
    hooks.rackRemoved = [storeH](RackSystem& rack) {
        if (GameObject* s = storeH.get()) RemoveRackZone(*s, rack);
    };
    hooks.spend = [](int price) {
        auto* wallet = EconomySystemManager::instance.get();
        return wallet && wallet->TrySpend(price);
    };
    hooks.credit = [](int amount) {
        if (auto* wallet = EconomySystemManager::instance.get()) wallet->Credit(amount);
    };
    hooks.raiseShopLevel = [] {
        if (auto* wallet = EconomySystemManager::instance.get()) wallet->ShopLevel(true);
    };
    // Each shop level lets more customers into the store at once.
    auto base = std::make_shared<int>(-1);
    hooks.shopLevelChanged = [storeH, growthH, base](int level) {
        GameObject* s = storeH.get();
        StoreGrowth* g = growthH.get();
        GameObject* npcs = s ? s->Find("Npcs") : nullptr;
        NpcSystem* system = npcs ? npcs->GetComponent<NpcSystem>() : nullptr;
        if (!system || !g) return;
        if (*base < 0) *base = system->CharacterPerLevel;
        system->CharacterPerLevel = *base + g->table().ExtraCustomersAt(level);
    };
}

}  // namespace game::content
