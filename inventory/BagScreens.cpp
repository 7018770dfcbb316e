// The bag's pictures, widgets, world items, the bag popup and the inventory screen.

#include "inventory/BagScreens.h"

#include "ui/ButtonListener.h"
#include "art/Pictures.h"
#include "art/UiStyle.h"
#include "data/ShopItem.h"
#include "inventory/BagSystem.h"
#include "inventory/InventorySystem.h"
#include "player/CheckClickTrigger.h"
#include "platform/engine/ui/Ui.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Physics.h"

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
using engine::PrimitiveShape;
namespace pal = palette;

const std::vector<std::string>& WorldBagItems() {
    static const std::vector<std::string> names{"Wallet", "Coupon", "Parcel"};
    return names;
}

const std::vector<std::string>& BagItemNames() {
    static const std::vector<std::string> names{"Wallet",     "Coupon", "Parcel",
                                                "Flashlight", "Keys",   "Umbrella"};
    return names;
}

namespace {

constexpr glm::vec4 kEdge = Rgb(60, 50, 45);

// ---------------------------------------------------------------- pictures

void DrawItem(Painter& p, const std::string& name) {
    if (name == "Wallet") {
        p.RoundRect(0.12f, 0.26f, 0.88f, 0.78f, 0.08f, Rgb(120, 72, 40));
        p.RoundRect(0.12f, 0.26f, 0.88f, 0.46f, 0.06f, Rgb(150, 95, 55));
        p.Rect(0.14f, 0.60f, 0.86f, 0.62f, Rgb(95, 55, 30));
        p.Ellipse(0.72f, 0.40f, 0.06f, 0.06f, Rgb(240, 200, 70));
        p.Rect(0.22f, 0.18f, 0.52f, 0.30f, Rgb(110, 190, 110));  // a note peeking out
    } else if (name == "Coupon") {
        p.RoundRect(0.08f, 0.28f, 0.92f, 0.72f, 0.04f, Rgb(255, 214, 70));
        for (int i = 0; i < 6; ++i)  // perforation
            p.Ellipse(0.34f, 0.32f + 0.072f * static_cast<float>(i), 0.018f, 0.018f,
                      Rgb(255, 255, 255));
        p.Rect(0.42f, 0.36f, 0.86f, 0.46f, Rgb(230, 70, 60));
        p.Rect(0.42f, 0.52f, 0.78f, 0.58f, kEdge);
        p.Rect(0.42f, 0.62f, 0.70f, 0.66f, kEdge);
        p.Ellipse(0.20f, 0.50f, 0.07f, 0.10f, Rgb(230, 70, 60));
    } else if (name == "Parcel") {
        p.Rect(0.14f, 0.30f, 0.86f, 0.86f, Rgb(205, 160, 100));
        p.Fill(
            [](float u, float v) {
                return v >= 0.16f && v < 0.30f && u >= 0.14f + (0.30f - v) &&
                       u <= 0.86f + (0.30f - v);
            },
            Rgb(225, 185, 125));
        p.Rect(0.46f, 0.16f, 0.56f, 0.86f, Rgb(170, 120, 60));   // tape
        p.Rect(0.20f, 0.64f, 0.40f, 0.78f, Rgb(250, 250, 245));  // label
    } else if (name == "Flashlight") {
        // A torch lying on its side, shining to the right.
        p.Fill([](float u,
                  float v) { return u > 0.62f && std::abs(v - 0.5f) < (u - 0.62f) * 0.9f + 0.1f; },
               Rgb(255, 240, 150, 0.7f));
        p.RoundRect(0.12f, 0.40f, 0.50f, 0.60f, 0.05f, Rgb(60, 64, 80));
        p.Fill(
            [](float u, float v) {
                return u >= 0.48f && u <= 0.64f && std::abs(v - 0.5f) <= 0.10f + (u - 0.48f) * 0.6f;
            },
            Rgb(80, 86, 104));
        p.Rect(0.62f, 0.38f, 0.65f, 0.62f, Rgb(255, 236, 120));
        p.Rect(0.26f, 0.44f, 0.32f, 0.56f, Rgb(230, 70, 60));  // switch
    } else if (name == "Keys") {
        p.Ellipse(0.34f, 0.34f, 0.18f, 0.18f, Rgb(220, 180, 60));
        p.Ellipse(0.34f, 0.34f, 0.10f, 0.10f, Rgb(0, 0, 0, 0.f));
        p.Fill(
            [](float u, float v) {
                const float dx = (u - 0.34f) / 0.10f, dy = (v - 0.34f) / 0.10f;
                return dx * dx + dy * dy <= 1.f;
            },
            Rgb(245, 245, 240));
        p.Fill([](float u, float v) { return std::abs(u - v) < 0.05f && u > 0.44f && u < 0.86f; },
               Rgb(200, 160, 50));
        p.Rect(0.70f, 0.76f, 0.76f, 0.86f, Rgb(200, 160, 50));
        p.Rect(0.78f, 0.84f, 0.84f, 0.92f, Rgb(200, 160, 50));
    } else if (name == "Umbrella") {
        p.Fill(
            [](float u, float v) {
                const float dx = (u - 0.5f) / 0.40f, dy = (v - 0.48f) / 0.34f;
                return v <= 0.48f && dx * dx + dy * dy <= 1.f;
            },
            Rgb(220, 60, 80));
        p.Fill(
            [](float u, float v) {
                const float dx = (u - 0.5f) / 0.14f, dy = (v - 0.48f) / 0.34f;
                return v <= 0.48f && dx * dx + dy * dy <= 1.f;
            },
            Rgb(245, 120, 130));
        p.Rect(0.48f, 0.46f, 0.52f, 0.82f, kEdge);
        p.Fill(
            [](float u, float v) {
                const float dx = (u - 0.42f) / 0.10f, dy = (v - 0.82f) / 0.08f;
                const float r = dx * dx + dy * dy;
                return v >= 0.82f && r <= 1.f && r >= 0.45f;
            },
            kEdge);
    }
}

std::shared_ptr<Sprite> ItemPicture(const std::string& name) {
    Painter p(96, 96);
    p.RoundRect(0.02f, 0.02f, 0.98f, 0.98f, 0.16f, Rgb(250, 248, 240));
    DrawItem(p, name);
    return std::move(p).ToSprite(ItemImagePath(name));
}

// ---------------------------------------------------------------- widgets

// The root of a widget template: a rect of `size` with a rounded picture.
Image& WidgetRoot(GameObject& root, glm::vec2 size, engine::Color color, float radius) {
    Image* img = nullptr;
    root.world().Construct([&] {
        RectSpec::Centered(size).ApplyTo(root.AddComponent<RectTransform>());
        img = &root.AddComponent<Image>();
        img->color = color;
        img->cornerRadius = radius;
    });
    return *img;
}

void SlotWidget(GameObject& root, bool dropTarget) {
    WidgetRoot(root, {140.f, 140.f}, pal::kSkyDeep.WithAlpha(0.18f), 24.f);
    if (dropTarget) root.world().Construct([&] { root.AddComponent<Drop>(); });
}

void ItemWidget(GameObject& root, bool draggable) {
    WidgetRoot(root, {124.f, 124.f}, pal::kPanel, 22.f);
    Image& picture = MakeImage(root, "Image", RectSpec::Fill(8.f), nullptr, pal::kWhite);
    picture.preserveAspect = true;
    root.world().Construct([&] {
        if (draggable)
            root.AddComponent<Drag>();
        else
            root.AddComponent<Button>();
    });
}

// ---------------------------------------------------------------- world items

struct Piece {
    PrimitiveShape shape;
    glm::vec4 color;
    glm::vec3 offset;
    glm::vec3 scale;
};

std::vector<Piece> PiecesOf(const std::string& name) {
    using S = PrimitiveShape;
    if (name == "Wallet")
        return {{S::Box, Rgb(120, 72, 40), {0.f, 0.03f, 0.f}, {0.26f, 0.06f, 0.18f}},
                {S::Box, Rgb(150, 95, 55), {0.f, 0.062f, -0.03f}, {0.262f, 0.008f, 0.10f}},
                {S::Sphere, Rgb(240, 200, 70), {0.09f, 0.068f, -0.05f}, {0.03f, 0.02f, 0.03f}},
                {S::Box, Rgb(110, 190, 110), {-0.04f, 0.045f, 0.09f}, {0.14f, 0.03f, 0.02f}}};
    if (name == "Coupon")
        return {{S::Box, Rgb(255, 214, 70), {0.f, 0.006f, 0.f}, {0.30f, 0.012f, 0.15f}},
                {S::Box, Rgb(230, 70, 60), {0.04f, 0.013f, -0.02f}, {0.16f, 0.003f, 0.03f}},
                {S::Cylinder, Rgb(230, 70, 60), {-0.10f, 0.013f, 0.f}, {0.05f, 0.003f, 0.07f}}};
    return {{S::Box, Rgb(205, 160, 100), {0.f, 0.13f, 0.f}, {0.36f, 0.26f, 0.30f}},
            {S::Box, Rgb(170, 120, 60), {0.f, 0.262f, 0.f}, {0.07f, 0.006f, 0.302f}},
            {S::Box, Rgb(170, 120, 60), {0.f, 0.13f, -0.151f}, {0.07f, 0.262f, 0.004f}},
            {S::Box, Rgb(250, 250, 245), {0.10f, 0.18f, -0.152f}, {0.10f, 0.07f, 0.004f}}};
}

void PickupTemplate(GameObject& root, const std::string& name) {
    root.setName(name);
    root.tag = "Interactable";
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Piece& piece : PiecesOf(name)) {
        auto& r = root.AddComponent<engine::MeshRenderer>();
        r.shape = piece.shape;
        r.color = piece.color;
        r.offset = piece.offset;
        r.scale = piece.scale;
        lo = glm::min(lo, piece.offset - piece.scale * 0.5f);
        hi = glm::max(hi, piece.offset + piece.scale * 0.5f);
    }
    // A little larger than the item, so it is easy to aim at.
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.setCenter((lo + hi) * 0.5f);
    box.setSize(glm::max(hi - lo, glm::vec3(0.12f)) + glm::vec3(0.06f));

    auto& bag = root.AddComponent<InGameInventorySystem>();
    bag.TotalSlots = 0;  // it has no grid of its own: the bag popup shows the bag
    bag.HideWhenInBag = true;
    bag.InventorySlotPrefab = kBagSlot;
    bag.SlotItemPrefab = kBagItem;
    bag.OnAddedToBag.AddPersistentListener(root.weak_from_this(),
                                           [&root] { root.SetActive(false); });
    auto& trigger = root.AddComponent<CheckClickTrigger>();
    trigger.CallEventOnClick.AddPersistentListener(
        &bag, &InGameInventorySystem::AddCurrentlyInteractedItem);
}

// Titled area of a grid on the inventory screen.
GameObject& Grid(GameObject& parent, std::string name, std::string title, const RectSpec& rect,
                 int columns) {
    GameObject& box = RoundPanel(parent, name + "Box", rect, pal::kPanelSoft, 28.f);
    BoldLabel(box, "Title", std::move(title), RectSpec::TopStrip(80.f), 44.f, pal::kInk);
    GameObject& area = Element(box, std::move(name), RectSpec::Fill(20.f, 20.f, 20.f, 90.f));
    box.world().Construct([&] {
        auto& grid = area.AddComponent<GridLayoutGroup>();
        grid.cellSize = {140.f, 140.f};
        grid.spacing = {18.f, 18.f};
        grid.constraint = GridConstraint::FixedColumnCount;
        grid.constraintCount = columns;
        grid.childAlignment = TextAnchor::UpperCenter;
    });
    return area;
}

std::string DefaultText(engine::Engine& eng, const char* path) {
    return eng.resources().LoadText(path).value_or("");
}

}  // namespace

void AddBagTemplates(engine::Engine& eng) {
    auto& res = eng.resources();
    for (const std::string& name : BagItemNames())
        res.Register<Sprite>(ItemImagePath(name), ItemPicture(name));
    res.RegisterTemplate(kBagSlot, [](GameObject& root) { SlotWidget(root, false); });
    res.RegisterTemplate(kInventorySlot, [](GameObject& root) { SlotWidget(root, true); });
    res.RegisterTemplate(kBagItem, [](GameObject& root) { ItemWidget(root, false); });
    res.RegisterTemplate(kInventoryItem, [](GameObject& root) { ItemWidget(root, true); });
    for (const std::string& name : WorldBagItems())
        res.RegisterTemplate(kBagPickupFolder + name, [name](GameObject& root) {
            root.world().Construct([&] { PickupTemplate(root, name); });
        });
}

void PlaceBagPickups(engine::World& w, GameObject& parent) {
    // A lost-and-found table just inside the entrance, to the left of the way in.
    GameObject& table = w.CreateObject("LostAndFound", &parent);
    table.transform().setLocalPosition({-2.2f, 0.f, -4.2f});
    const glm::vec3 top{1.4f, 0.06f, 0.7f};
    auto draw = [&](PrimitiveShape s, glm::vec4 c, glm::vec3 at, glm::vec3 size) {
        auto& r = table.AddComponent<engine::MeshRenderer>();
        r.shape = s;
        r.color = c;
        r.offset = at;
        r.scale = size;
    };
    draw(PrimitiveShape::Box, Rgb(90, 140, 200), {0.f, 0.72f, 0.f}, top);
    for (float x : {-0.62f, 0.62f})
        for (float z : {-0.28f, 0.28f})
            draw(PrimitiveShape::Box, Rgb(70, 75, 90), {x, 0.35f, z}, {0.06f, 0.7f, 0.06f});
    auto& c = table.AddComponent<engine::BoxCollider>();
    c.setCenter({0.f, 0.375f, 0.f});
    c.setSize({1.4f, 0.75f, 0.7f});
    const float xs[] = {-0.45f, 0.f, 0.45f};
    for (size_t i = 0; i < WorldBagItems().size() && i < 3; ++i) {
        const std::string& name = WorldBagItems()[i];
        GameObject* item = w.Instantiate(kBagPickupFolder + name, {}, {1, 0, 0, 0}, &table);
        if (!item) continue;
        item->setName(name);
        item->transform().setLocalPosition({xs[i], 0.75f, 0.f});
    }
}

GameObject& BuildBagPopup(GameObject& popups) {
    // Shown for 2 s when something goes into the bag: a small panel at the side, no shade.
    GameObject& root = Element(popups, "Bag", RectSpec::Fill());
    GameObject& panel =
        RoundPanel(root, "Panel", RectSpec::At(kRight, {-36.f, 0.f}, {700.f, 330.f}), pal::kPanel);
    GameObject& band = RoundPanel(panel, "Header", RectSpec::TopStrip(110.f), pal::kOrange);
    BoldLabel(band, "Title", "Bag", RectSpec::Fill(), 56.f, pal::kWhite);
    GameObject& slots = Element(panel, "BagSlots", RectSpec::Fill(30.f, 30.f, 30.f, 130.f));
    engine::World& w = popups.world();
    w.Construct([&] {
        auto& grid = slots.AddComponent<HorizontalLayoutGroup>();
        grid.childAlignment = TextAnchor::MiddleCenter;
        grid.spacing = 18.f;
        auto& bag = panel.AddComponent<InGameInventorySystem>();
        bag.TotalSlots = InventorySystem::kBagSlots;
        bag.InventorySlotPrefab = kBagSlot;
        bag.SlotItemPrefab = kBagItem;
        bag.InventorySlotsArea = engine::Handle<GameObject>(&slots);
        bag.ReadBagJson = DefaultText(w.engine(), kDefaultBagJson);
    });
    return root;
}

GameObject& BuildInventoryPopup(GameObject& popups) {
    auto p = PopupScreen(popups, "Inventory", "Inventory", {1640.f, 820.f}, pal::kOrange);
    GameObject& items = Grid(*p.content, "InventorySlots", "Inventory",
                             RectSpec::At(kLeft, {0.f, 0.f}, {1000.f, 440.f}), 6);
    GameObject& bagSlots =
        Grid(*p.content, "BagSlots", "Bag", RectSpec::At(kRight, {0.f, 0.f}, {420.f, 440.f}), 2);
    engine::World& w = popups.world();
    w.Construct([&] {
        auto& inv = p.root->AddComponent<InventorySystem>();
        inv.TotalSlots = 12;
        inv.ItemSlotArea = engine::Handle<GameObject>(&items);
        inv.BagSlotArea = engine::Handle<GameObject>(&bagSlots);
        inv.InventorySlotPrefab = kInventorySlot;
        inv.InventoryItemPrefab = kInventoryItem;
        inv.SlotItemPrefab = kInventoryItem;
        inv.ReadInventoryJson = DefaultText(w.engine(), kDefaultInventoryJson);
        inv.ReadBagJson = DefaultText(w.engine(), kDefaultBagJson);
    });
    OpensPopup(RowButton(p, "Close", "Close", pal::kCoral), Popups::HUD);
    return *p.root;
}

}  // namespace game::content
