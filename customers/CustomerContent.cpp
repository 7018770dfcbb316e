// Customers: low-poly people with a walk cycle, their shopping lists, and the zones and paths
// that lead them through the store.

#include "art/Shapes.h"
#include "customers/CustomerContent.h"
#include "art/Colour.h"

#include "customers/CustomerMood.h"
#include "platform/scene/WorldLabel.h"
#include "customers/CustomerTypes.h"
#include "customers/NpcBehviour.h"
#include "customers/NpcSystem.h"
#include "customers/WalkCycle.h"
#include "market/GoodsUnlocks.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"

#include "platform/engine/World.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Waypoints.h"

#include <algorithm>
#include <array>
#include <memory>

namespace game::content {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;

struct Look {
    const char* name;
    glm::vec4 skin, hair, shirt, pants, shoes;
    float height;    // overall scale
    float build;     // width scale
    bool longHair;
    std::vector<std::string> list;  // shopping list, first entry chooses the rack
};

const std::vector<Look>& Looks() {
    static const std::vector<Look> looks{
        {"Shopper1", Rgb(241, 194, 160), Rgb(70, 45, 30), Rgb(220, 70, 60), Rgb(50, 60, 90),
         Rgb(40, 40, 40), 1.0f, 1.0f, false, {"Milk", "Bread"}},
        {"Shopper2", Rgb(198, 134, 92), Rgb(20, 20, 25), Rgb(60, 150, 220), Rgb(200, 190, 160),
         Rgb(120, 70, 40), 0.95f, 0.95f, true, {"Apples", "Bananas"}},
        {"Shopper3", Rgb(255, 220, 190), Rgb(230, 190, 90), Rgb(90, 180, 90), Rgb(40, 40, 50),
         Rgb(240, 240, 240), 1.05f, 1.05f, false, {"Cereal", "Milk", "Coffee"}},
        {"Shopper4", Rgb(141, 85, 54), Rgb(15, 10, 10), Rgb(250, 190, 40), Rgb(70, 90, 150),
         Rgb(30, 30, 30), 1.02f, 1.1f, false, {"Soda", "Pasta"}},
        {"Shopper5", Rgb(236, 188, 150), Rgb(160, 60, 40), Rgb(170, 90, 200), Rgb(60, 50, 45),
         Rgb(90, 50, 30), 0.92f, 0.9f, true, {"Bread", "Juice"}},
        {"Shopper6", Rgb(224, 172, 130), Rgb(120, 120, 125), Rgb(240, 240, 235), Rgb(110, 80, 60),
         Rgb(50, 30, 20), 1.0f, 1.15f, false, {"Juice", "Cheese", "Rice"}},
        {"Shopper7", Rgb(110, 70, 45), Rgb(40, 25, 20), Rgb(255, 130, 150), Rgb(230, 230, 240),
         Rgb(200, 60, 80), 0.9f, 0.9f, true, {"Oranges", "Yogurt"}},
        {"Shopper8", Rgb(250, 210, 180), Rgb(90, 60, 40), Rgb(40, 120, 110), Rgb(30, 35, 45),
         Rgb(20, 20, 20), 1.08f, 1.0f, false, {"Coffee", "Pasta", "Apples"}},
    };
    return looks;
}


GameObject& Pivot(GameObject& parent, const char* name, glm::vec3 at) {
    auto& go = parent.world().CreateObject(name, &parent);
    go.transform().setLocalPosition(at);
    return go;
}

// The speech bubble with the missing goods' picture, above the head; hidden.
void BuildBubble(GameObject& root, NpcPurchase& purchase) {
    auto& w = root.world();
    auto& bubble = w.CreateObject("MissingItemBubble", &root);
    bubble.transform().setLocalPosition({0.f, 2.1f, 0.f});
    Draw(bubble, PrimitiveShape::Sphere, Rgb(255, 255, 255), {}, {0.56f, 0.46f, 0.1f}, false);
    Draw(bubble, PrimitiveShape::Cone, Rgb(255, 255, 255), {0.f, -0.27f, 0.f}, {0.12f, 0.16f, 0.06f},
         false)
        .rotation = {180.f, 0.f, 0.f};
    // A red ring so the bubble reads as a complaint.
    Draw(bubble, PrimitiveShape::Cylinder, Rgb(230, 60, 60), {0.f, 0.f, 0.f}, {0.6f, 0.09f, 0.6f},
         false)
        .rotation = {90.f, 0.f, 0.f};
    auto& front = Draw(bubble, PrimitiveShape::Plane, Rgb(255, 255, 255), {0.f, 0.f, 0.056f},
                       {0.32f, 1.f, 0.32f}, false);
    front.rotation = {90.f, 0.f, 0.f};
    auto& picture = w.CreateObject("ItemSprite", &bubble);
    auto& pic = Draw(picture, PrimitiveShape::Plane, Rgb(255, 255, 255), {0.f, 0.f, 0.058f},
                     {0.3f, 1.f, 0.3f}, false);
    pic.rotation = {90.f, 0.f, 180.f};
    purchase.DoNotHaveItemUI = engine::Handle<GameObject>(&bubble);
    purchase.ItemSprite = engine::Handle<engine::MeshRenderer>(&pic);
    bubble.SetActive(false);

    // The mood: a line over the head (happy, cross, "Too expensive!"), facing the viewer, where
    // the goods bubble is (one of them at a time); lowered into the view of a player looking
    // down at the till (CustomerMood::LateUpdate).
    auto& mood = root.AddComponent<CustomerMood>();
    auto& say = w.CreateObject("MoodBubble", &root);
    say.transform().setLocalPosition({0.f, CustomerMood::kBubbleHeight, 0.f});
    auto& label = say.AddComponent<engine::WorldLabel>();
    label.size = 0.22f;
    label.billboard = true;
    mood.Bubble = engine::Handle<engine::WorldLabel>(&label);
    say.SetActive(false);
}

// The person's body: legs from the hips, the upper body with arms and head, swung by a
// WalkCycle as it walks.
void DrawBody(GameObject& root, const Look& l) {
    auto& cycle = root.AddComponent<WalkCycle>();
    for (float side : {-1.f, 1.f}) {
        auto& leg = Pivot(root, side < 0 ? "LegL" : "LegR", {0.1f * side, 0.86f, 0.f});
        Draw(leg, PrimitiveShape::Capsule, l.pants, {0.f, -0.4f, 0.f}, {0.32f, 0.84f, 0.32f});
        Draw(leg, PrimitiveShape::Box, l.shoes, {0.f, -0.82f, 0.05f}, {0.13f, 0.08f, 0.26f});
        (side < 0 ? cycle.LeftLeg : cycle.RightLeg) = engine::Handle<GameObject>(&leg);
    }
    auto& upper = Pivot(root, "Body", {0.f, 0.f, 0.f});
    cycle.Body = engine::Handle<GameObject>(&upper);
    Draw(upper, PrimitiveShape::Box, l.pants, {0.f, 0.9f, 0.f}, {0.36f, 0.16f, 0.22f});
    Draw(upper, PrimitiveShape::Box, l.shirt, {0.f, 1.16f, 0.f}, {0.42f, 0.44f, 0.24f});
    Draw(upper, PrimitiveShape::Sphere, l.shirt, {0.f, 1.36f, 0.f}, {0.44f, 0.14f, 0.25f});
    Draw(upper, PrimitiveShape::Cylinder, l.skin, {0.f, 1.46f, 0.f}, {0.1f, 0.1f, 0.1f});
    Draw(upper, PrimitiveShape::Sphere, l.skin, {0.f, 1.62f, 0.f}, {0.25f, 0.27f, 0.25f});
    Draw(upper, PrimitiveShape::Sphere, l.hair, {0.f, 1.68f, -0.015f}, {0.265f, 0.2f, 0.265f});
    if (l.longHair)
        Draw(upper, PrimitiveShape::Box, l.hair, {0.f, 1.5f, -0.09f}, {0.25f, 0.32f, 0.08f});
    Draw(upper, PrimitiveShape::Sphere, Rgb(30, 30, 40), {-0.05f, 1.64f, 0.115f},
         {0.035f, 0.04f, 0.02f}, false);
    Draw(upper, PrimitiveShape::Sphere, Rgb(30, 30, 40), {0.05f, 1.64f, 0.115f},
         {0.035f, 0.04f, 0.02f}, false);
    Draw(upper, PrimitiveShape::Box, Rgb(190, 90, 80), {0.f, 1.56f, 0.118f},
         {0.06f, 0.015f, 0.01f}, false);
    for (float side : {-1.f, 1.f}) {
        auto& arm = Pivot(upper, side < 0 ? "ArmL" : "ArmR", {0.26f * side, 1.36f, 0.f});
        Draw(arm, PrimitiveShape::Capsule, l.shirt, {0.f, -0.22f, 0.f}, {0.22f, 0.46f, 0.22f});
        Draw(arm, PrimitiveShape::Capsule, l.skin, {0.f, -0.5f, 0.f}, {0.16f, 0.26f, 0.16f});
        Draw(arm, PrimitiveShape::Sphere, l.skin, {0.f, -0.64f, 0.f}, {0.09f, 0.09f, 0.09f});
        (side < 0 ? cycle.LeftArm : cycle.RightArm) = engine::Handle<GameObject>(&arm);
    }
}

void BuildPerson(GameObject& root, const Look& l) {
    auto& w = root.world();
    root.tag = CustomerNames::Tag;
    root.transform().setLocalScale(glm::vec3(l.build, l.height, l.build));

    auto& purchase = root.AddComponent<NpcPurchase>();
    purchase.ItemsToScan = l.list;
    auto& npc = root.AddComponent<NpcBehviour>();
    npc.OutPath = kExitPath;
    npc.destroyDelay = 0.5f;

    auto& follower = root.AddComponent<engine::PathFollower>();
    follower.speed = 1.5f + 0.1f * static_cast<float>(l.name[7] - '1') * 0.5f;
    follower.turnSpeed = 540.f;

    auto& anim = root.AddComponent<engine::Animator>();
    anim.states = {{"Walk", 1.f, true, 1.f, 0}, {CustomerNames::TakeState, 1.2f, false, 1.f, 0},
                   {"Stand", 1.f, true, 1.f, 0}};
    anim.transitions = {{"*", CustomerNames::TakeState, CustomerNames::PickTrigger, -1.f, "", true},
                        {CustomerNames::TakeState, "Stand", "", 1.f, "", true},
                        {"*", "Walk", CustomerNames::WalkTrigger, -1.f, "", true}};
    anim.AddBehaviour(CustomerNames::TakeState, std::make_shared<TakeAnimationBehaviour>());

    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.setRadius(0.25f);
    capsule.setHeight(1.7f);
    capsule.setCenter({0.f, 0.85f, 0.f});
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.setUseGravity(false);

    DrawBody(root, l);
    BuildBubble(root, purchase);
    // Two of the eight pay cash.
    root.GetComponent<CustomerMood>()->PaysCash =
        std::string_view(l.name) == "Shopper2" || std::string_view(l.name) == "Shopper6";
    (void)w;
}

// A trigger box with an interaction zone whose event runs `action`.
NpcInteraction& Zone(GameObject& parent, const std::string& name, glm::vec3 at, glm::vec3 size,
                     void (NpcInteraction::*action)()) {
    auto& go = parent.world().CreateObject(name, &parent);
    go.transform().setLocalPosition(at);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setSize(size);
    box.setCenter({0.f, size.y * 0.5f, 0.f});
    auto& zone = go.AddComponent<NpcInteraction>();
    zone.CollideCheckDelay = 1;
    zone.onTriggerWithInteactionPoint.AddPersistentListener(&zone, action);
    return zone;
}

void AddPath(GameObject& parent, const std::string& name, std::vector<glm::vec3> points) {
    auto& go = parent.world().CreateObject("Path" + name, &parent);
    auto& path = go.AddComponent<engine::WaypointPath>();
    path.pathName = name;
    path.points = std::move(points);
}

}  // namespace

const std::vector<std::string>& CustomerTemplates() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const auto& l : Looks()) out.push_back(std::string(kCustomerFolder) + l.name);
        return out;
    }();
    return paths;
}

void AddCustomerTemplates(engine::Engine& eng) {
    eng.types().Type<WalkCycle>();
    for (const auto& l : Looks())
        eng.resources().RegisterTemplate(std::string(kCustomerFolder) + l.name,
                                         [&l](GameObject& root) { BuildPerson(root, l); });
}

void BuildStaffPerson(GameObject& root, const std::string& name, glm::vec4 uniform, glm::vec4 trim,
                      bool longHair) {
    // A staff member: the store's colours, an apron and a cap, a name badge.
    const Look l{"Staff", Rgb(224, 172, 130), longHair ? Rgb(60, 35, 25) : Rgb(30, 25, 20), uniform,
                 Rgb(45, 50, 60), Rgb(30, 30, 30), 1.0f, 1.0f, longHair, {}};
    root.tag = "Staff";
    DrawBody(root, l);
    if (GameObject* upper = root.Find("Body")) {
        Draw(*upper, PrimitiveShape::Box, Rgb(250, 250, 245), {0.f, 1.02f, 0.125f},
             {0.38f, 0.5f, 0.02f}, false);  // apron
        Draw(*upper, PrimitiveShape::Box, trim, {0.f, 1.25f, 0.138f}, {0.38f, 0.05f, 0.01f}, false);
        Draw(*upper, PrimitiveShape::Cylinder, trim, {0.f, 1.76f, 0.f}, {0.27f, 0.05f, 0.27f});
        Draw(*upper, PrimitiveShape::Box, trim, {0.f, 1.75f, 0.15f}, {0.22f, 0.02f, 0.12f});
        Draw(*upper, PrimitiveShape::Box, Rgb(250, 210, 60), {0.1f, 1.2f, 0.14f},
             {0.08f, 0.05f, 0.01f}, false);  // badge
    }
    (void)name;
}

void PlaceRackZone(GameObject& storeRoot, RackSystem& rack) {
    RemoveRackZone(storeRoot, rack);
    GameObject* zones = storeRoot.Find("CustomerZones");
    GameObject* spot = rack.gameObject().Find("CustomerSpot");
    if (!zones || !spot) return;
    const glm::vec3 at = storeRoot.transform().InverseTransformPoint(spot->transform().position());
    storeRoot.world().Construct([&] {
        Zone(*zones, rack.RackPathName + "Zone", at, {1.0f, 2.f, 1.0f}, &NpcInteraction::PickNow);
    });
}

void RemoveRackZone(GameObject& storeRoot, RackSystem& rack) {
    GameObject* zones = storeRoot.Find("CustomerZones");
    if (!zones) return;
    for (const auto& child : zones->children())
        if (child->name() == rack.RackPathName + "Zone" && !child->pendingDestroy()) {
            // Off at once, so a customer never meets the old zone in this frame's steps.
            child->SetActive(false);
            storeRoot.world().Destroy(child.get());
        }
}

namespace {

// Goods the shop level unlocked draw customers once the store stocks them: while some are on
// the shelves, half of those who come in want one of them first (and walk to its rack). No draw
// is made while none is stocked, so a store without them sees the same customers as before.
void WantNewGoods(GameObject& customer) {
    auto* list = customer.GetComponent<NpcPurchase>();
    MarketManager* market = MarketManager::instance.get();
    if (!list || !market) return;
    auto& eng = customer.world().engine();
    std::vector<std::string> stocked;
    for (const std::string& name : GoodsUnlocks::Unlocked(eng))
        if (market->StockOf(name) > 0) stocked.push_back(name);
    if (stocked.empty()) return;
    const int pick = eng.random().Range(0, 2 * static_cast<int>(stocked.size()));
    if (pick >= static_cast<int>(stocked.size())) return;
    const std::string& good = stocked[static_cast<size_t>(pick)];
    auto& wants = list->ItemsToScan;
    if (std::find(wants.begin(), wants.end(), good) != wants.end()) return;
    wants.insert(wants.begin(), good);
    // It set off for the rack of its authored list as it came in: now to this good's rack.
    if (auto* npc = customer.GetComponent<NpcBehviour>()) npc->SwitchPath(npc->RackPath());
}

}  // namespace

void BuildCustomers(GameObject& storeRoot, const QueueLine& line) {
    auto& w = storeRoot.world();
    GameObject* npcs = storeRoot.Find("Npcs");
    GameObject* entrance = storeRoot.Find("Entrance");
    GameObject* paths = storeRoot.Find("Paths");
    if (!npcs || !entrance || !paths) return;

    // The customer system: customers come in at the door, three at first, and each one served
    // brings the next.
    auto& start = w.CreateObject("CustomerStart", &storeRoot);
    start.transform().setLocalPosition(entrance->transform().localPosition +
                                       glm::vec3(-0.5f, 0.f, -0.6f));
    auto& system = npcs->AddComponent<NpcSystem>();
    system.NpcsList = CustomerTemplates();
    system.NpcStartTransform = engine::Handle<GameObject>(&start);
    system.NpcParent = engine::Handle<GameObject>(npcs);
    system.CharacterPerLevel = 3;
    system.ReplaceLeavers = true;
    system.onArrive = WantNewGoods;
    npcs->AddComponent<QueSystem>();

    // A zone at every rack's customer spot: the customer takes its goods and queues.
    auto& zones = w.CreateObject("CustomerZones", &storeRoot);
    for (auto* rack : storeRoot.GetComponentsInChildren<RackSystem>(true)) {
        GameObject* spot = rack->gameObject().Find("CustomerSpot");
        if (!spot) continue;
        const glm::vec3 at = storeRoot.transform().InverseTransformPoint(spot->transform().position());
        Zone(zones, rack->RackPathName + "Zone", at, {1.0f, 2.f, 1.0f}, &NpcInteraction::PickNow);
    }

    // The queue: Que1 at the counter, each further place one step back along the line. Every
    // queue path enters the line at its far end and walks down it to its place.
    const glm::vec3 entry = line.head + line.back * (line.spacing * static_cast<float>(line.places) + 0.3f);
    for (int i = 0; i < line.places; ++i) {
        const glm::vec3 spot = line.head + line.back * (line.spacing * static_cast<float>(i));
        AddPath(*paths, CustomerNames::QueuePrefix + std::to_string(i + 1), {entry, spot});
    }
    Zone(zones, "CounterZone", line.head, {0.8f, 2.f, 0.7f}, &NpcInteraction::PlaceItemsOnCounter);

    // Out: away from the counter, through the door, onto the street to the exit trigger.
    const glm::vec3 door = entrance->transform().localPosition;
    const glm::vec3 side = glm::normalize(glm::vec3(line.back.z, 0.f, -line.back.x));
    const glm::vec3 street = door + glm::vec3(3.f, 0.f, -1.2f);
    AddPath(*paths, kExitPath,
            {line.head - side * 0.9f, door + glm::vec3(0.8f, 0.f, 1.6f), door + glm::vec3(0.8f, 0.f, 0.f),
             street});
    auto& exit = w.CreateObject("ExitPoint", &storeRoot);
    exit.tag = CustomerNames::ExitTag;
    exit.transform().setLocalPosition(street);
    auto& box = exit.AddComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setSize({1.2f, 2.f, 1.2f});
    box.setCenter({0.f, 1.f, 0.f});
}

}  // namespace game::content
