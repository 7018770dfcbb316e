// The computer desk, the delivery point, the parking lot and the delivery truck of each store.

#include "art/Shapes.h"
#include "ordering/OrderingContent.h"
#include "art/StoreLayout.h"
#include "art/Colour.h"
#include "art/UiStyle.h"
#include "ordering/DeliveryGuide.h"
#include "ordering/DeliveryPoint.h"
#include "ordering/Truck.h"
#include "player/Cameras.h"
#include "player/CheckClickTrigger.h"
#include "ui/UIManager.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/UiBuild.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Navigation.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Vehicle.h"
#include "platform/scene/WorldLabel.h"

#include <glm/gtc/quaternion.hpp>

namespace game::content {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::PrimitiveShape;


GameObject& Child(GameObject& parent, const char* name, glm::vec3 at) {
    auto& go = parent.world().CreateObject(name, &parent);
    go.transform().setLocalPosition(at);
    return go;
}

void Collide(GameObject& go, glm::vec3 center, glm::vec3 size) {
    auto& c = go.AddComponent<engine::BoxCollider>();
    c.setCenter(center);
    c.setSize(size);
}

void OpensPopupOnAction(GameObject& go, Popups popup) {
    auto& trigger = go.AddComponent<CheckClickTrigger>();
    trigger.CallEventOnClick.AddPersistentListener(go.shared_from_this(), [popup] {
        if (auto ui = UIManager::instance) ui->LoadPopup(popup);
    });
}

namespace pal = palette;

// Words on both faces of a board standing across the z axis (its faces `gap` apart), read from
// in front and from behind.
void SignText(GameObject& parent, const char* text, glm::vec3 at, float gap, float size,
              engine::Color colour) {
    for (float side : {-1.f, 1.f}) {
        auto& go = Child(parent, side < 0.f ? "SignFront" : "SignBack",
                         at + glm::vec3(0.f, 0.f, side * gap));
        // A label reads for a viewer looking along its forward axis, from its other side.
        if (side > 0.f)
            go.transform().setLocalRotation(
                glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
        auto& label = go.AddComponent<engine::WorldLabel>();
        label.text = text;
        label.size = size;
        label.color = glm::vec4(colour.r, colour.g, colour.b, colour.a);
    }
}

// A sign post with a board, its words and an arrow along the board pointing to local -x.
void ArrowSign(GameObject& root, const char* name, const char* text, glm::vec3 at, float yawDeg) {
    auto& sign = Child(root, name, at);
    sign.transform().setLocalRotation(glm::angleAxis(glm::radians(yawDeg), glm::vec3(0, 1, 0)));
    const glm::vec4 post = Rgb(120, 124, 130), board = Rgb(40, 120, 220), arrow = Rgb(250, 200, 40);
    Draw(sign, PrimitiveShape::Cylinder, post, {0.f, 1.1f, 0.f}, {0.08f, 2.2f, 0.08f});
    Draw(sign, PrimitiveShape::Box, board, {0.f, 2.05f, 0.f}, {1.6f, 0.7f, 0.06f});
    SignText(sign, text, {0.f, 2.2f, 0.f}, 0.035f, 0.2f, pal::kWhite);
    for (float side : {-1.f, 1.f}) {
        const float z = side * 0.04f;
        Draw(sign, PrimitiveShape::Box, arrow, {0.05f, 1.88f, z}, {0.8f, 0.09f, 0.01f});
        for (float tilt : {-40.f, 40.f})
            Draw(sign, PrimitiveShape::Box, arrow,
                 {-0.3f, 1.88f + (tilt < 0.f ? -0.08f : 0.08f), z}, {0.26f, 0.09f, 0.01f},
                 {0.f, 0.f, tilt});
    }
}

// A desk with a monitor and keyboard against the right wall, facing into the store: its
// forward (+z, where the keyboard and the screen face and the user stands) points to -x.
void BuildComputerDesk(GameObject& root, glm::vec3 at) {
    auto& desk = Child(root, "ComputerDesk", at);
    desk.transform().setLocalRotation(glm::angleAxis(glm::radians(-90.f), glm::vec3(0, 1, 0)));
    const glm::vec4 wood = Rgb(160, 112, 70), dark = Rgb(45, 48, 60);
    Draw(desk, PrimitiveShape::Box, wood, {0.f, 0.76f, 0.f}, {1.6f, 0.06f, 0.8f});
    for (float x : {-0.74f, 0.74f})
        for (float z : {-0.34f, 0.34f})
            Draw(desk, PrimitiveShape::Box, wood, {x, 0.37f, z}, {0.06f, 0.74f, 0.06f});
    Draw(desk, PrimitiveShape::Box, dark, {0.f, 1.15f, -0.22f}, {0.9f, 0.55f, 0.05f});
    Draw(desk, PrimitiveShape::Box, Rgb(90, 170, 235), {0.f, 1.15f, -0.19f}, {0.82f, 0.47f, 0.01f});
    Draw(desk, PrimitiveShape::Box, dark, {0.f, 0.86f, -0.22f}, {0.08f, 0.16f, 0.08f});
    Draw(desk, PrimitiveShape::Box, Rgb(220, 222, 228), {0.f, 0.8f, 0.12f}, {0.6f, 0.03f, 0.2f});
    // The computer itself stands under the desk, at one end, inside the desk's collider.
    Draw(desk, PrimitiveShape::Box, Rgb(60, 120, 200), {0.5f, 0.24f, -0.08f}, {0.22f, 0.46f, 0.46f});
    Collide(desk, {0.f, 0.7f, 0.f}, {1.6f, 1.4f, 0.8f});
    OpensPopupOnAction(desk, Popups::Computer);
}

DeliveryPoint& BuildDeliveryPoint(GameObject& root, glm::vec3 at) {
    auto& point = Child(root, "DeliveryPoint", at);
    const glm::vec4 wood = Rgb(176, 134, 84), yellow = Rgb(250, 200, 40);
    Draw(point, PrimitiveShape::Box, wood, {0.f, 0.06f, 0.f}, {1.7f, 0.12f, 1.5f});
    Draw(point, PrimitiveShape::Plane, yellow, {0.f, 0.004f, 0.f}, {2.1f, 1.f, 1.9f});
    // A sign post with a blue board, so the point reads at a glance.
    Draw(point, PrimitiveShape::Cylinder, Rgb(120, 124, 130), {0.95f, 0.9f, 0.85f},
          {0.06f, 1.8f, 0.06f});
    Draw(point, PrimitiveShape::Box, Rgb(40, 120, 220), {0.95f, 1.85f, 0.85f},
          {0.7f, 0.4f, 0.05f});
    Draw(point, PrimitiveShape::Box, yellow, {0.95f, 1.92f, 0.82f}, {0.4f, 0.05f, 0.01f});
    SignText(point, "DELIVERIES", {0.95f, 1.82f, 0.85f}, 0.03f, 0.1f, pal::kWhite);
    auto& slots = Child(point, "Slots", {0.f, 0.28f, 0.f});
    auto& dp = point.AddComponent<DeliveryPoint>();
    dp.Slots = Handle<GameObject>(&slots);
    return dp;
}

// A drivable low-poly box truck: cab in front, cargo box behind, four wheels.
GameObject& BuildTruck(GameObject& root, glm::vec3 at, float yawDeg) {
    auto& truck = Child(root, "DeliveryTruck", at + glm::vec3(0.f, 0.1f, 0.f));
    truck.transform().setLocalRotation(glm::angleAxis(glm::radians(yawDeg), glm::vec3(0, 1, 0)));
    const glm::vec4 cab = Rgb(230, 80, 60), box = Rgb(245, 245, 240), glass = Rgb(70, 110, 150),
                    black = Rgb(30, 30, 34), chrome = Rgb(190, 195, 200);
    Draw(truck, PrimitiveShape::Box, Rgb(70, 72, 80), {0.f, 0.82f, 0.f}, {2.f, 0.24f, 5.f});
    // The cab: body up to the dashboard, an open glazed cabin (the driver looks out through
    // see-through glass) under a roof on four pillars.
    const glm::vec4 pane{glass.r, glass.g, glass.b, 0.3f};
    Draw(truck, PrimitiveShape::Box, cab, {0.f, 1.3f, 1.75f}, {2.2f, 0.8f, 1.5f});
    Draw(truck, PrimitiveShape::Box, cab, {0.f, 2.5f, 1.7f}, {2.2f, 0.12f, 1.4f});
    for (float x : {-1.05f, 1.05f})
        for (float z : {1.05f, 2.4f})
            Draw(truck, PrimitiveShape::Box, cab, {x, 2.07f, z}, {0.1f, 0.76f, 0.1f});
    Draw(truck, PrimitiveShape::Box, pane, {0.f, 2.07f, 2.44f}, {2.0f, 0.74f, 0.02f});
    for (float x : {-1.09f, 1.09f})
        Draw(truck, PrimitiveShape::Box, pane, {x, 2.07f, 1.72f}, {0.02f, 0.74f, 1.25f});
    Draw(truck, PrimitiveShape::Box, box, {0.f, 1.9f, -0.9f}, {2.3f, 2.0f, 3.2f});
    Draw(truck, PrimitiveShape::Box, Rgb(255, 140, 40), {0.f, 1.5f, -0.9f}, {2.32f, 0.25f, 3.22f});
    Draw(truck, PrimitiveShape::Box, chrome, {0.f, 0.8f, 2.55f}, {2.2f, 0.2f, 0.12f});
    for (float x : {-0.8f, 0.8f})
        Draw(truck, PrimitiveShape::Box, Rgb(255, 245, 200), {x, 1.2f, 2.51f},
              {0.3f, 0.15f, 0.02f});
    Collide(truck, {0.f, 1.55f, 0.3f}, {2.3f, 1.5f, 4.8f});
    auto& body = truck.AddComponent<engine::Rigidbody>();
    body.setMass(3000.f);
    body.drag = 0.2f;

    auto& tc = truck.AddComponent<TruckController>();
    struct W {
        const char* name;
        glm::vec3 at;
        Handle<engine::WheelCollider>* wheel;
        Handle<GameObject>* visual;
    };
    const W wheels[] = {
        {"WheelFL", {-1.f, 0.75f, 1.7f}, &tc.wheelFL, &tc.wheelFLTransform},
        {"WheelFR", {1.f, 0.75f, 1.7f}, &tc.wheelFR, &tc.wheelFRTransform},
        {"WheelRL", {-1.f, 0.75f, -1.6f}, &tc.wheelRL, &tc.wheelRLTransform},
        {"WheelRR", {1.f, 0.75f, -1.6f}, &tc.wheelRR, &tc.wheelRRTransform},
    };
    std::vector<Handle<GameObject>> tyres;
    for (const W& w : wheels) {
        auto& go = Child(truck, w.name, w.at);
        auto& wc = go.AddComponent<engine::WheelCollider>();
        wc.radius = 0.45f;
        wc.suspensionDistance = 0.3f;
        *w.wheel = Handle<engine::WheelCollider>(&wc);
        auto& tyre =
            Child(truck, (std::string(w.name) + "Tyre").c_str(), w.at - glm::vec3(0.f, 0.3f, 0.f));
        Draw(tyre, PrimitiveShape::Cylinder, black, {}, {0.9f, 0.35f, 0.9f}, {0.f, 0.f, 90.f});
        Draw(tyre, PrimitiveShape::Cylinder, chrome, {}, {0.45f, 0.37f, 0.45f}, {0.f, 0.f, 90.f});
        *w.visual = Handle<GameObject>(&tyre);
        tyres.push_back(*w.visual);
    }
    auto& spin = truck.AddComponent<MoveCarTires>();
    spin.tires = tyres;

    auto& seat = Child(truck, "Seat", {-0.5f, 0.55f, 1.45f});
    auto& exit = Child(truck, "DriverDoor", {-1.6f, 0.f, 1.6f});
    auto& driver = truck.AddComponent<TruckDriver>();
    driver.Seat = Handle<GameObject>(&seat);
    driver.ExitPoint = Handle<GameObject>(&exit);
    auto& trigger = truck.AddComponent<CheckClickTrigger>();
    trigger.CallEventOnClick.AddPersistentListener(&driver, &TruckDriver::GetIn);
    return truck;
}

}  // namespace

void BuildOrderingPlace(GameObject& storeRoot, Modes mode) {
    const glm::vec2 half = StoreRoomHalfSize(mode);
    BuildComputerDesk(storeRoot, {half.x - 0.6f, 0.f, half.y - 1.8f});
    DeliveryPoint& point = BuildDeliveryPoint(storeRoot, {-half.x + 1.1f, 0.f, -half.y + 1.0f});

    // A paved yard beside the store, clear of the street and its walkers: the truck parks at its
    // back end, its bay is the marked front end by the store's front corner.
    const float yardX = -half.x - 5.f;
    auto& yard = Child(storeRoot, "TruckYard", {yardX, 0.f, 0.f});
    Draw(yard, PrimitiveShape::Box, Rgb(96, 100, 108), {0.f, -0.25f, 0.f}, {8.f, 0.5f, 17.f});
    Collide(yard, {0.f, -0.25f, 0.f}, {8.f, 0.5f, 17.f});
    // Walkable, so the guidance line can lead to the truck (its front end meets the sidewalk).
    if (GameObject* nav = storeRoot.world().Find("Navigation"))
        if (auto* surface = nav->GetComponent<engine::NavMeshSurface>())
            surface->floors.push_back({{yardX, 0.f, 0.f}, {8.f, 0.f, 17.f}});
    auto& bay = Child(storeRoot, "TruckBay", {yardX, 0.f, -4.5f});
    Draw(bay, PrimitiveShape::Plane, Rgb(250, 200, 40), {0.f, 0.01f, 0.f}, {3.6f, 1.f, 6.f});
    Draw(bay, PrimitiveShape::Plane, Rgb(96, 100, 108), {0.f, 0.012f, 0.f}, {3.2f, 1.f, 5.6f});

    GameObject& truck = BuildTruck(storeRoot, {yardX, 0.f, 5.5f}, 180.f);
    point.TruckBay = Handle<GameObject>(&bay);
    point.Truck = Handle<GameObject>(&truck);

    // The chase camera, up and behind the parked truck; the driver switches to it.
    auto& chase = Child(yard, "ChaseCamera", {});
    chase.tag = "MainCamera";
    chase.transform().setPosition(
        truck.transform().TransformPoint({0.f, CameraFollow::kHeight, CameraFollow::kBack}));
    auto& lens = chase.AddComponent<engine::Camera>();
    lens.nearClipPlane = 0.1f;
    lens.farClipPlane = 200.f;
    auto& follow = chase.AddComponent<CameraFollow>();
    follow.carTransform = Handle<GameObject>(&truck);
    truck.GetComponent<TruckDriver>()->ChaseCamera = Handle<GameObject>(&chase);
    chase.SetActive(false);

    // The yard is found from the street: a sign by the door points the way to it (west, -x),
    // another stands at the yard's front end; the HUD's notice and the guidance line lead there
    // while an order travels.
    ArrowSign(storeRoot, "TruckYardSign", "TRUCK YARD", {-3.4f, 0.f, -half.y - 1.4f}, 0.f);
    ArrowSign(storeRoot, "TruckSign", "DELIVERY TRUCK", {yardX + 3.2f, 0.f, -half.y + 0.6f}, 0.f);
    auto& guide = point.gameObject().AddComponent<DeliveryGuide>();
    guide.Point = Handle<DeliveryPoint>(&point);
    guide.Truck = Handle<GameObject>(&truck);

    // The driver's on-screen keys, shown while the player sits in the truck.
    using namespace engine::ui;
    auto& w = storeRoot.world();
    GameObject& canvas = MakeCanvas(w, "TruckControls", 20);
    GameObject& keys = Element(canvas, "Keys", RectSpec::Fill());
    auto& engineKey = StyledButton(keys, "Engine", "Engine",
                                   RectSpec::At(kBottomRight, {-60.f, 300.f}, {260.f, 130.f}),
                                   palette::kOrange, 48.f);
    auto& out = StyledButton(keys, "GetOut", "Get out",
                             RectSpec::At(kBottomRight, {-60.f, 140.f}, {260.f, 130.f}),
                             palette::kCoral, 48.f);
    auto* tc = truck.GetComponent<TruckController>();
    auto* driver = truck.GetComponent<TruckDriver>();
    engineKey.onClick.AddPersistentListener(tc, &TruckController::SwitchEngine);
    out.onClick.AddPersistentListener(driver, &TruckDriver::GetOut);
    driver->DriverControls = Handle<GameObject>(&keys);
}

}  // namespace game::content
