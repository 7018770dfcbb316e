#include "content/StoreDressing.h"
#include "art/Shapes.h"
#include "art/Colour.h"

#include "data/Money.h"
#include "data/PriceBook.h"
#include "market/Item.h"
#include "market/RackSystem.h"
#include "ordering/PriceList.h"
#include "player/CheckClickTrigger.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiEvents.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Physics.h"
#include "platform/scene/WorldLabel.h"

namespace game {

// The price tag on a shelf edge below one cell: the selling price of the goods resting in the
// cell (kept when the cell empties, as a real tag stays on the shelf). Action on it (a tap on a
// touch screen) opens the price editor for its good; a new price shows on every tag at once.
class ShelfPriceLabel : public engine::Component {
    SM_COMPONENT(ShelfPriceLabel, Cell, Good)
  public:
    engine::Handle<RackCells> Cell;
    ShopItem::Item Good;  // the goods the cell held last (no name: never held any)

    void Update() override {
        // Goods move rarely; a few checks a second are plenty.
        if ((engine().time().frameCount + static_cast<int64_t>(instanceId())) % 15 != 0) return;
        RackCells* cell = Cell.get();
        engine::GameObject* occupant = cell ? cell->RackGameObject.get() : nullptr;
        const Item* piece = occupant ? occupant->GetComponent<Item>() : nullptr;
        if (!piece) return;
        if (piece->thisItem.Name != Good.Name) Good = piece->thisItem;
        Show();
    }

    void Show() {
        if (Good.Name.empty()) return;
        auto* label = gameObject().GetComponent<engine::WorldLabel>();
        if (label) label->text = money::Tag(PriceBook::PriceOf(engine(), Good));
    }

    // Opens the price editor on the tag's good; false for a tag that never had goods.
    bool OpenEditor() {
        PriceTagEditor* editor = PriceTagEditor::instance.get();
        if (!editor || Good.Name.empty()) return false;
        // Every tag of the store shows the new price as it is set.
        engine::GameObject* store = gameObject().parent();
        while (store && store->parent()) store = store->parent();
        const engine::Handle<engine::GameObject> root(store);
        return editor->Edit(Good.Name, [root] {
            if (engine::GameObject* r = root.get())
                for (auto* tag : r->GetComponentsInChildren<ShelfPriceLabel>(true)) tag->Show();
        });
    }
};

// A tap on a price tag (a touch screen's finger, or the pointer when it is free) opens the
// editor as Action does: a touch that starts and ends on the same spot, within reach, not over
// the HUD. A finger that moves is looking around.
class PriceTagTaps : public engine::Component {
    SM_COMPONENT(PriceTagTaps, Reach)
  public:
    float Reach = 4.f;                    // metres from the eye
    static constexpr float kSlop = 24.f;  // pixels a tap may move

    void Update() override {
        const engine::Input& in = engine().input();
        if (const std::optional<glm::vec2> at = in.TapStarted()) {
            pressed_ = engine::Handle<ShelfPriceLabel>(TagAt(*at));
            from_ = *at;
            return;
        }
        ShelfPriceLabel* tag = pressed_.get();
        if (!tag) return;
        std::optional<glm::vec2> end;
        if (in.pointerUp()) end = in.pointerPosition();
        for (const auto& t : in.touches())
            if (t.phase == engine::Input::Touch::Ended) end = t.position;
        if (!end) {
            if (!in.pointerHeld() && in.touchCount() == 0) pressed_.reset();  // lost on the way
            return;
        }
        pressed_.reset();
        if (glm::length(*end - from_) <= kSlop) tag->OpenEditor();
    }

  private:
    ShelfPriceLabel* TagAt(glm::vec2 at) const {
        if (auto* events = engine::ui::EventSystem::Of(engine());
            events && events->IsPointerOverUI(at))
            return nullptr;
        engine::Camera* cam = engine::Camera::main(world());
        engine::RaycastHit hit;
        if (!cam || !engine::Physics::ScreenRaycast(*cam, at, hit) || !hit.gameObject ||
            hit.distance > Reach)
            return nullptr;
        return hit.gameObject->GetComponent<ShelfPriceLabel>();
    }
    engine::Handle<ShelfPriceLabel> pressed_;
    glm::vec2 from_{0.f};
};

}  // namespace game

namespace game::content {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;

glm::vec3 SizeOf(GameObject* go) {
    if (!go) return glm::vec3(0.f);
    auto* c = go->GetComponent<engine::BoxCollider>();
    return c ? c->size : glm::vec3(0.f);
}

}  // namespace

// A tag's card and its letters (metres): big enough that a price reads from the aisle, a couple
// of metres off, and narrower than a cell (0.6 m) so neighbouring tags stay apart.
constexpr float kTagWidth = 0.24f, kTagHeight = 0.08f, kTagLetters = 0.062f;

void AddPriceTags(GameObject& under) {
    auto& w = under.world();
    for (auto* row : under.GetComponentsInChildren<RackRows>(true)) {
        for (auto* cell : row->gameObject().GetComponentsInChildren<RackCells>(true)) {
            // On the board's front edge, just below the cell, read from the aisle.
            auto& tag = w.CreateObject("PriceTag", &row->gameObject());
            glm::vec3 p = cell->gameObject().transform().localPosition;
            tag.transform().setLocalPosition({p.x, -0.04f, 0.27f});
            // The rack's front is its +z; a shopper in front looks along -z of the rack.
            tag.transform().setLocalRotation(engine::QuatFromEuler({0.f, 180.f, 0.f}));
            Draw(tag, PrimitiveShape::Box, Rgb(255, 255, 250), {0.f, 0.f, 0.004f},
                 {kTagWidth, kTagHeight, 0.006f}, false);
            auto& label = tag.AddComponent<engine::WorldLabel>();
            label.size = kTagLetters;
            label.color = Rgb(200, 30, 30);
            auto& price = tag.AddComponent<ShelfPriceLabel>();
            price.Cell = engine::Handle<RackCells>(cell);
            // Solid, so the look ray (and a tap) finds the tag in front of the shelf board.
            auto& box = tag.AddComponent<engine::BoxCollider>();
            box.setCenter({0.f, 0.f, 0.004f});
            box.setSize({kTagWidth, kTagHeight, 0.012f});
            auto& trigger = tag.AddComponent<CheckClickTrigger>();
            const engine::Handle<ShelfPriceLabel> ref(&price);
            trigger.CallEventOnClick.AddPersistentListener(tag.shared_from_this(), [ref] {
                if (ShelfPriceLabel* p = ref.get()) p->OpenEditor();
            });
        }
    }
}

void AddStoreDressing(engine::Engine& eng) {
    eng.types().Type<ShelfPriceLabel>().Op("OpenEditor", &ShelfPriceLabel::OpenEditor);
    eng.types().Type<PriceTagTaps>();
    eng.types().Type<engine::WorldLabel>();
}

void DressStore(GameObject& storeRoot) {
    auto& w = storeRoot.world();
    const glm::vec3 floor = SizeOf(storeRoot.Find("Floor"));
    GameObject* walls = storeRoot.Find("Walls");
    const glm::vec3 back = SizeOf(walls ? walls->Find("BackWall") : nullptr);
    GameObject* lintel = walls ? walls->Find("Lintel") : nullptr;
    const float halfW = floor.x * 0.5f - 0.2f, halfD = floor.z * 0.5f - 0.2f, h = back.y;
    const float doorHalf = SizeOf(lintel).x * 0.5f;
    if (h <= 0.f || halfW <= 0.f) return;

    auto& dressing = w.CreateObject("Dressing", &storeRoot);
    // Ceiling with rows of light panels (no shadows: the sun does not shine through it).
    auto& ceiling = w.CreateObject("Ceiling", &dressing);
    Draw(ceiling, PrimitiveShape::Box, Rgb(245, 245, 240), {0.f, h + 0.05f, 0.f},
         {2.f * halfW + 0.4f, 0.1f, 2.f * halfD + 0.4f}, false);
    auto& lights = w.CreateObject("Lights", &dressing);
    for (float x = -halfW + 2.f; x < halfW - 1.f; x += 3.f)
        for (float z = -halfD + 2.f; z < halfD - 1.f; z += 3.f) {
            Draw(lights, PrimitiveShape::Box, Rgb(255, 255, 235), {x, h - 0.02f, z}, {1.2f, 0.04f, 0.3f}, false);
            Draw(lights, PrimitiveShape::Box, Rgb(190, 190, 195), {x, h - 0.005f, z}, {1.3f, 0.02f, 0.36f}, false);
        }

    // The entrance: a door frame with two glass leaves slid open.
    const float d = halfD;
    auto& door = w.CreateObject("EntranceDoor", &dressing);
    const float doorH = h - 0.7f;
    Draw(door, PrimitiveShape::Box, Rgb(90, 95, 105), {-doorHalf, doorH * 0.5f, -d - 0.1f}, {0.08f, doorH, 0.22f});
    Draw(door, PrimitiveShape::Box, Rgb(90, 95, 105), {doorHalf, doorH * 0.5f, -d - 0.1f}, {0.08f, doorH, 0.22f});
    Draw(door, PrimitiveShape::Box, Rgb(90, 95, 105), {0.f, doorH, -d - 0.1f}, {2.f * doorHalf, 0.08f, 0.22f});
    for (float side : {-1.f, 1.f})
        Draw(door, PrimitiveShape::Box, glm::vec4(0.7f, 0.85f, 0.95f, 0.35f),
             {side * (doorHalf + 0.45f), doorH * 0.5f, -d - 0.22f}, {0.9f, doorH, 0.03f}, false);
    // A mat at the door.
    Draw(door, PrimitiveShape::Box, Rgb(60, 60, 66), {0.f, 0.005f, -d + 0.6f}, {2.f * doorHalf - 0.4f, 0.01f, 0.9f},
         false);

    // Windows along the front wall, both sides of the door, seen from inside and out.
    auto& windows = w.CreateObject("Windows", &dressing);
    for (float side : {-1.f, 1.f})
        for (float x = doorHalf + 1.6f; x < halfW - 0.8f; x += 2.2f) {
            const float cx = side * x;
            Draw(windows, PrimitiveShape::Box, Rgb(120, 125, 135), {cx, 1.55f, -d - 0.1f}, {1.7f, 1.3f, 0.24f});
            Draw(windows, PrimitiveShape::Box, glm::vec4(0.62f, 0.82f, 0.95f, 1.f), {cx, 1.55f, -d - 0.1f},
                 {1.55f, 1.15f, 0.26f}, false);
            Draw(windows, PrimitiveShape::Box, Rgb(120, 125, 135), {cx, 1.55f, -d - 0.1f}, {0.05f, 1.15f, 0.27f});
        }

    // The sign over the door, outside, and an "OPEN" board inside.
    auto& sign = w.CreateObject("StoreSign", &dressing);
    sign.transform().setLocalPosition({0.f, h - 0.35f, -d - 0.3f});
    Draw(sign, PrimitiveShape::Box, Rgb(40, 140, 80), {0.f, 0.f, 0.04f}, {2.f * doorHalf + 1.2f, 0.6f, 0.06f});
    auto& signText = w.CreateObject("SignText", &sign);
    auto& st = signText.AddComponent<engine::WorldLabel>();
    st.text = "SUPERMARKET";
    st.size = 0.32f;
    st.color = Rgb(255, 255, 255);
    auto& open = w.CreateObject("OpenSign", &dressing);
    open.transform().setLocalPosition({0.f, h - 0.35f, -d + 0.08f});
    open.transform().setLocalRotation(engine::QuatFromEuler({0.f, 180.f, 0.f}));
    Draw(open, PrimitiveShape::Box, Rgb(250, 220, 70), {0.f, 0.f, 0.02f}, {1.4f, 0.4f, 0.04f});
    auto& ot = open.AddComponent<engine::WorldLabel>();
    ot.text = "WELCOME - OPEN";
    ot.size = 0.18f;
    ot.color = Rgb(60, 40, 20);

    AddPriceTags(storeRoot);
    dressing.AddComponent<PriceTagTaps>();
}

}  // namespace game::content
