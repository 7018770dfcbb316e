// What the player sees in the store, measured on the drawn shapes (no renderer needed): the
// register's total from wherever the player serves, every good laid on the counter, and a good
// carried in the hand.

#include "checkout/Cashier.h"
#include "checkout/CashierStation.h"
#include "checkout/CheckoutContent.h"
#include "player/PlayerContent.h"
#include "customers/CustomerMood.h"
#include "customers/NpcBehviour.h"
#include "data/ShopItem.h"
#include "player/FirstPersonController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Ui.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Navigation.h"
#include "platform/scene/Physics.h"
#include "platform/scene/WorldLabel.h"
#include "tests/game/spine_fixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace store_view {
namespace {

using engine::GameObject;
using engine::PrimitiveShape;

constexpr float kEye = game::kPlayerEyeHeight;
// The smallest window, the default one and full HD.
constexpr glm::ivec2 kScreens[] = {{640, 360}, {1280, 720}, {1920, 1080}};

// Whether the segment a..b passes through one drawn primitive (in the primitive's unit space:
// a box of side 1, a sphere or cylinder of diameter 1, a plane as a thin box).
bool Crosses(const engine::MeshRenderer& r, glm::vec3 a, glm::vec3 b) {
    const glm::mat4 toUnit = glm::inverse(r.ModelMatrix());
    const glm::vec3 p = glm::vec3(toUnit * glm::vec4(a, 1.f));
    const glm::vec3 d = glm::vec3(toUnit * glm::vec4(b, 1.f)) - p;
    glm::vec3 half(0.5f);
    if (r.shape == PrimitiveShape::Plane) half.y = 0.002f;
    // The slab test over the unit box, for t in 0..1.
    float t0 = 0.f, t1 = 1.f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (std::abs(p[i]) > half[i]) return false;
            continue;
        }
        float ta = (-half[i] - p[i]) / d[i], tb = (half[i] - p[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    if (r.shape != PrimitiveShape::Sphere && r.shape != PrimitiveShape::Cylinder) return true;
    // Round shapes: some point of the box's stretch also lies inside the round part.
    for (int k = 0; k <= 16; ++k) {
        const glm::vec3 q = p + d * (t0 + (t1 - t0) * static_cast<float>(k) / 16.f);
        const float round =
            r.shape == PrimitiveShape::Sphere ? glm::dot(q, q) : q.x * q.x + q.z * q.z;
        if (round <= 0.25f) return true;
    }
    return false;
}

bool Below(const GameObject* go, const GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}

// The first solid drawn shape between a and b that is not part of `except` (see-through shapes
// let the view pass); null when the line is clear.
const engine::MeshRenderer* Blocker(engine::World& w, glm::vec3 a, glm::vec3 b,
                                    const GameObject* except) {
    for (const engine::MeshRenderer* r : w.LiveComponents<engine::MeshRenderer>()) {
        if (!r->visible() || r->drawnColor().a < 0.99f) continue;
        if (Below(&r->gameObject(), except)) continue;
        if (Crosses(*r, a, b)) return r;
    }
    return nullptr;
}

std::string PathOf(const GameObject& go) {
    std::string p = go.name();
    for (const GameObject* up = go.parent(); up; up = up->parent()) p = up->name() + "/" + p;
    return p;
}

// The first story store, with nobody coming in.
struct Store : spine_test::BootedGame {
    GameObject* checkout = nullptr;
    explicit Store(bool customers = false) {
        EXPECT_TRUE(spine_test::PlayLevel(*eng, game::Modes::Story, 0));
        if (auto* npcs = world().FindPath("/Store/Npcs"); npcs && !customers)
            npcs->SetActive(false);
        spine_test::Advance(*eng, 1.f);
        // The mission's instruction read: the store with its HUD.
        if (auto ui = game::UIManager::instance) ui->LoadPopup(game::Popups::HUD);
        spine_test::Advance(*eng, 0.1f);
        checkout = world().FindPath("/Store/Checkout");
    }
    engine::World& world() { return eng->world(); }
    GameObject& at(const std::string& path) {
        GameObject* go = world().FindPath(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    glm::vec3 Local(glm::vec3 p) { return checkout->transform().TransformPoint(p); }
    // The player behind the counter as the cashier's spot puts them, on a screen of this size.
    engine::Camera* ServeAt(glm::ivec2 screen) {
        eng->screen().width = screen.x;
        eng->screen().height = screen.y;
        auto* station = at("/Store/Checkout/CashierSpot").GetComponent<game::CashierStation>();
        if (!station) return nullptr;
        station->Use();
        spine_test::Advance(*eng, 0.1f);
        return engine::Camera::main(world());
    }
    // The biggest goods on every scan point, as a customer's sale lays them out.
    std::vector<GameObject*> goods;
    void LayOutGoods() {
        for (int i = 1;; ++i) {
            GameObject* point =
                world().FindPath("/Store/Checkout/ScanPoints/ScanPoint" + std::to_string(i));
            if (!point) break;
            const char* kinds[] = {"Cereal", "Juice", "Milk", "Coffee", "Bananas", "Cheese"};
            const std::string kind = kinds[(i - 1) % 6];
            GameObject* copy =
                world().Instantiate("Goods/" + kind + "/Counter", point->transform().position(),
                                    point->transform().rotation(), point);
            ASSERT_NE(copy, nullptr) << kind;
            goods.push_back(copy);
        }
        ASSERT_GE(goods.size(), 4u);
        spine_test::Advance(*eng, 0.1f);
    }
    // Where the player serves from: the cashier's spot and the corners of the zone around it
    // (the counter zone the missions hear), and the end of the counter the player walks round.
    std::vector<std::pair<std::string, glm::vec3>> ServingSpots() {
        const glm::vec3 spot = at("/Store/Checkout/CashierSpot").transform().position();
        std::vector<std::pair<std::string, glm::vec3>> spots{{"the cashier's spot", spot}};
        // Nearer the counter than 0.4 the player's body does not fit.
        for (float dx : {-0.4f, 0.6f})
            for (float dz : {-0.7f, 0.7f})
                spots.emplace_back(
                    "the counter zone at " + std::to_string(dx) + ", " + std::to_string(dz),
                    spot + glm::vec3(dx, 0.f, dz));
        // Walking round the counter's far end towards the cashier's spot.
        spots.emplace_back("the end of the counter", Local({1.3f, 0.f, 2.1f}));
        return spots;
    }
};

// A label's letters as seen from `eye`: the centre and both ends of a text of `chars` letters.
std::vector<glm::vec3> LabelPoints(const GameObject& label, float size, int chars) {
    const glm::vec3 c = label.transform().position();
    const glm::vec3 right = label.transform().right();
    const float half = 0.3f * size * static_cast<float>(chars);
    return {c, c - right * half, c + right * half};
}

TEST(StoreView, TheRegistersTotalReadsFromWhereverThePlayerServes) {
    Store s;
    ASSERT_NE(s.checkout, nullptr);
    GameObject& total = s.at("/Store/Checkout/Register/TotalAmountText");
    const auto* label = total.GetComponent<engine::WorldLabel>();
    ASSERT_NE(label, nullptr);
    // Letters at least this many pixels high at the smallest window, 640 x 360, fov 60.
    constexpr float kMinPixels = 9.f;
    const float pixelsPerUnit = 180.f / std::tan(glm::radians(30.f));
    for (const auto& [where, feet] : s.ServingSpots()) {
        SCOPED_TRACE(where);
        const glm::vec3 eye = feet + glm::vec3(0.f, kEye, 0.f);
        const glm::vec3 c = total.transform().position();
        // Readable from its front, not at a grazing angle.
        const float facing = glm::dot(glm::normalize(c - eye), total.transform().forward());
        EXPECT_GT(facing, std::cos(glm::radians(60.f)))
            << "seen at " << glm::degrees(std::acos(facing));
        EXPECT_GE(label->size / glm::distance(eye, c) * pixelsPerUnit, kMinPixels);
        for (const glm::vec3& p : LabelPoints(total, label->size, 7)) {
            // Up to just before the label: the screen it is written on stays behind it.
            const glm::vec3 end = p + glm::normalize(eye - p) * 0.01f;
            const engine::MeshRenderer* b = Blocker(s.world(), eye, end, nullptr);
            EXPECT_EQ(b, nullptr) << "covered by " << (b ? PathOf(b->gameObject()) : "");
        }
    }
}

TEST(StoreView, AtTheCashiersSpotTheTotalIsInViewAndNoButtonCoversIt) {
    Store s;
    GameObject& total = s.at("/Store/Checkout/Register/TotalAmountText");
    const float size = total.GetComponent<engine::WorldLabel>()->size;
    // Every key the player may see at the counter: the player's and the HUD's.
    std::vector<GameObject*> keys;
    for (const char* root : {"/Player/PlayerControls", "/GameUI/Popups/HUD"})
        for (auto* b : s.at(root).GetComponentsInChildren<engine::ui::Button>(true))
            keys.push_back(&b->gameObject());
    // And the card terminal's keypad, up while the player types the total.
    keys.push_back(&s.at("/PosTerminal/POS"));
    ASSERT_FALSE(keys.empty());
    for (glm::ivec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        engine::Camera* cam = s.ServeAt(screen);
        ASSERT_NE(cam, nullptr);
        // The text's box on the screen: its ends and its height.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const glm::vec3& p : LabelPoints(total, size, 7))
            for (float dy : {-0.5f, 0.5f}) {
                const glm::vec3 q =
                    cam->WorldToScreenPoint(p + total.transform().up() * (dy * size));
                ASSERT_GT(q.z, 0.f);
                x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
                y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
            }
        EXPECT_GE(x0, 0.f);
        EXPECT_GE(y0, 0.f);
        EXPECT_LE(x1, static_cast<float>(screen.x));
        EXPECT_LE(y1, static_cast<float>(screen.y));
        for (GameObject* key : keys) {
            const auto r = key->GetComponent<engine::ui::RectTransform>()->screenRect();
            const bool apart = r.x + r.w <= x0 || x1 <= r.x || r.y + r.h <= y0 || y1 <= r.y;
            EXPECT_TRUE(apart) << PathOf(*key) << " covers the total";
        }
    }
}

TEST(StoreView, TheCardTerminalsKeypadStandsClearOfTheTotalWhereverThePlayerServes) {
    Store s;
    GameObject& total = s.at("/Store/Checkout/Register/TotalAmountText");
    GameObject& keypad = s.at("/PosTerminal/POS");
    const glm::vec3 goods = s.at("/Store/Checkout/CashierView").transform().position();
    const glm::vec3 scanner = s.at("/Store/Checkout/Scanner").transform().position();
    const glm::vec3 terminal = s.at("/Store/Checkout/CardTerminal").transform().position();
    const glm::vec3 door =
        s.at("/Store/Entrance").transform().position() + glm::vec3(0.f, 1.6f, 0.f);
    s.eng->screen().width = 1280;
    s.eng->screen().height = 720;
    for (const auto& [where, feet] : s.ServingSpots()) {
        SCOPED_TRACE(where);
        auto* player = game::FindPlayer(s.world());
        ASSERT_NE(player, nullptr);
        // Standing there looking at the goods, the register, the scanner, the terminal or the
        // door the customers leave by: the keypad comes up.
        for (glm::vec3 lookAt : {goods, total.transform().position(), scanner, terminal, door}) {
            player->Teleport(feet);
            player->AimAt(lookAt);
            keypad.SetActive(true);
            spine_test::Advance(*s.eng, 0.1f);
            engine::Camera* cam = engine::Camera::main(s.world());
            const glm::vec3 q = cam->WorldToScreenPoint(total.transform().position());
            const auto r = keypad.GetComponent<engine::ui::RectTransform>()->screenRect();
            if (q.z > 0.f && q.x >= 0.f && q.x <= 1280.f) {
                const bool under = q.x >= r.x && q.x <= r.x + r.w && q.y >= r.y && q.y <= r.y + r.h;
                EXPECT_FALSE(under) << "the keypad covers the total at " << q.x << ", " << q.y;
            }
            keypad.SetActive(false);
        }
    }
}

TEST(StoreView, EveryGoodOnTheCounterCanBeSeenAndTappedFromTheCounterZone) {
    Store s;
    s.LayOutGoods();
    const std::vector<GameObject*>& goods = s.goods;
    auto spots = s.ServingSpots();
    spots.pop_back();  // from the counter's end the goods stand in a row, one behind the other
    for (const auto& [where, feet] : spots) {
        const glm::vec3 eye = feet + glm::vec3(0.f, kEye, 0.f);
        for (GameObject* good : goods) {
            SCOPED_TRACE(where + ", " + PathOf(*good));
            auto* box = good->GetComponent<engine::Collider>();
            ASSERT_NE(box, nullptr);
            const glm::vec3 c = good->transform().TransformPoint(box->center);
            const engine::MeshRenderer* b = Blocker(s.world(), eye, c, good);
            EXPECT_EQ(b, nullptr) << "hidden by " << (b ? PathOf(b->gameObject()) : "");
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(*s.eng, engine::Ray{eye, glm::normalize(c - eye)},
                                                 hit, 5.f));
            EXPECT_TRUE(Below(hit.gameObject, good))
                << "a tap there hits " << (hit.gameObject ? PathOf(*hit.gameObject) : "");
        }
    }
}

// Wide enough letters for DejaVu Sans: digits and most letters are under 0.64 of the letter
// height, a full stop about half that.
float TextWidth(const std::string& text, float size) {
    float w = 0.f;
    for (char ch : text) w += (ch == '.' || ch == ' ' || ch == '1' ? 0.36f : 0.68f) * size;
    return w;
}

TEST(StoreView, TheReceiptsColumnsKeepApartForEveryGood) {
    Store s;
    GameObject& paper = s.at("/Store/Checkout/ReceiptPrinter/Paper");
    float width = 0.f;
    for (const auto* r : paper.GetComponents<engine::MeshRenderer>())
        width = std::max(width, r->scale.z);
    GameObject& lines = s.at("/Store/Checkout/ReceiptPrinter/Paper/Lines");
    const auto catalogue =
        s.eng->resources().LoadAsset<game::ShopItemScriptable>(game::kShopItemAsset);
    ASSERT_TRUE(catalogue);
    for (const auto& item : catalogue->AllShopItems) {
        SCOPED_TRACE(item.Name);
        GameObject* line =
            s.world().Instantiate(game::content::kReceiptLineTemplate, lines.transform().position(),
                                  lines.transform().rotation(), &lines);
        ASSERT_NE(line, nullptr);
        auto* fill = line->GetComponent<game::CashierItem>();
        ASSERT_NE(fill, nullptr);
        fill->RefreshItem(item, 1);
        // Each column's text as it spans along the paper, left to right.
        std::vector<std::pair<float, float>> spans;
        for (auto* text :
             {fill->Title.get(), fill->ProductAmount.get(), fill->Price.get(), fill->Total.get()}) {
            ASSERT_NE(text, nullptr);
            const float half =
                0.5f *
                TextWidth(text->text, text->gameObject().GetComponent<engine::WorldLabel>()->size);
            const float at = text->transform().localPosition.z;
            spans.emplace_back(at - half, at + half);
        }
        EXPECT_GE(spans.front().first, -0.5f * width);
        EXPECT_LE(spans.back().second, 0.5f * width);
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_LT(spans[i - 1].second, spans[i].first) << "column " << i << " overlaps";
        s.world().Destroy(line);
    }
}

TEST(StoreView, AtTheCashiersSpotEveryGoodOnTheCounterIsOnScreenClearOfTheKeys) {
    Store s;
    s.LayOutGoods();
    auto* events = engine::ui::EventSystem::Of(*s.eng);
    ASSERT_NE(events, nullptr);
    for (glm::ivec2 screen : kScreens) {
        engine::Camera* cam = s.ServeAt(screen);
        ASSERT_NE(cam, nullptr);
        for (GameObject* good : s.goods) {
            SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y) + ", " +
                         PathOf(*good));
            auto* box = good->GetComponent<engine::Collider>();
            const glm::vec3 q =
                cam->WorldToScreenPoint(good->transform().TransformPoint(box->center));
            ASSERT_GT(q.z, 0.f);
            EXPECT_TRUE(q.x > 0.f && q.y > 0.f && q.x < static_cast<float>(screen.x) &&
                        q.y < static_cast<float>(screen.y));
            EXPECT_FALSE(events->IsPointerOverUI({q.x, q.y})) << "a key takes the tap";
        }
    }
}

TEST(StoreView, AMoodBubbleIsOnScreenFromTheTillForEveryPlaceInTheQueue) {
    Store s(true);
    spine_test::Advance(*s.eng, 4.f);  // the first customers come in
    auto moods = s.world().LiveComponents<game::CustomerMood>();
    ASSERT_FALSE(moods.empty());
    game::CustomerMood& mood = *moods.front();
    engine::WorldLabel* bubble = mood.Bubble.get();
    ASSERT_NE(bubble, nullptr);
    // The customer stands where it is put: its walk is stopped.
    for (auto* c : mood.gameObject().GetComponents<engine::NavMeshAgent>()) c->setEnabled(false);
    for (auto* c : mood.gameObject().GetComponents<game::NpcBehviour>()) c->setEnabled(false);
    for (glm::ivec2 screen : kScreens) {
        engine::Camera* cam = s.ServeAt(screen);
        ASSERT_NE(cam, nullptr);
        const auto bar = s.at("/GameUI/Popups/HUD/Objective")
                             .GetComponent<engine::ui::RectTransform>()
                             ->screenRect();
        // At the counter (the player looks down at it) and back along the line.
        for (int place = 0; place < 6; ++place) {
            SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y) + ", place " +
                         std::to_string(place + 1));
            const glm::vec3 at = s.Local({-0.95f, 0.f, -0.45f + 0.85f * static_cast<float>(place)});
            mood.transform().setPosition(at);
            mood.Say(":)", {0.15f, 0.6f, 0.25f, 1.f});
            s.eng->Frame(1.f / 60.f);
            ASSERT_LT(glm::distance(mood.transform().position(), at), 0.05f);
            const glm::vec3 c = bubble->gameObject().transform().position();
            for (float dy : {-0.5f, 0.5f}) {
                const glm::vec3 q =
                    cam->WorldToScreenPoint(c + cam->transform().up() * (dy * bubble->size));
                ASSERT_GT(q.z, 0.f);
                // On the screen and below the HUD's mission bar across its top.
                EXPECT_GE(q.y, bar.y + bar.h);
                EXPECT_LE(q.y, static_cast<float>(screen.y));
            }
            // Never sunk into the body below the chest.
            EXPECT_GE(c.y, game::CustomerMood::kLowestBubble - 1e-3f);
        }
    }
    // Walking the store, level, a customer a few steps ahead keeps the bubble over its head.
    engine::Camera* cam = engine::Camera::main(s.world());
    ASSERT_NE(cam, nullptr);
    cam->transform().setRotation(engine::QuatFromEuler({0.f, 0.f, 0.f}));
    glm::vec3 feet = cam->transform().position() + cam->transform().forward() * 5.f;
    feet.y = 0.f;
    const glm::vec3 spot = game::BubbleSpot(cam, feet, 0.13f);
    EXPECT_FLOAT_EQ(spot.y, game::CustomerMood::kBubbleHeight);
    EXPECT_FLOAT_EQ(spot.x, feet.x);
}

TEST(StoreView, CustomersComingInKeepClearOfThePlayerWaitingAtTheStart) {
    for (game::Modes mode : {game::Modes::Story, game::Modes::Sniper, game::Modes::Tank}) {
        SCOPED_TRACE(static_cast<int>(mode));
        spine_test::BootedGame g;
        ASSERT_TRUE(spine_test::PlayLevel(*g.eng, mode, 0));
        auto* player = game::FindPlayer(g.eng->world());
        ASSERT_NE(player, nullptr);
        const glm::vec3 start = player->transform().position();
        // Through the door and on to the racks, while the player stands where the level put
        // them: nobody walks through the player's body (and its camera).
        float nearest = 1e9f;
        for (int frame = 0; frame < 60 * 14; ++frame) {
            g.eng->Frame(1.f / 60.f);
            player->Teleport(start);
            for (auto* npc : g.eng->world().LiveComponents<game::NpcBehviour>()) {
                glm::vec3 d = npc->transform().position() - start;
                d.y = 0.f;
                nearest = std::min(nearest, glm::length(d));
            }
        }
        ASSERT_LT(nearest, 1e8f) << "nobody came in";
        // The two bodies' radii and a step between them.
        EXPECT_GT(nearest, 0.75f);
    }
}

TEST(StoreView, AGoodInHandLeavesTheViewAndItsCentreFree) {
    Store s;
    s.eng->screen().width = 1280;
    s.eng->screen().height = 720;
    GameObject& hand = s.at("/Player/PlayerCamera/HandCell");
    engine::Camera* cam = engine::Camera::main(s.world());
    ASSERT_NE(cam, nullptr);
    const auto catalogue =
        s.eng->resources().LoadAsset<game::ShopItemScriptable>(game::kShopItemAsset);
    ASSERT_TRUE(catalogue);
    for (const auto& item : catalogue->AllShopItems) {
        SCOPED_TRACE(item.Name);
        GameObject* good = s.world().Instantiate(item.ItemObject, hand.transform().position(),
                                                 hand.transform().rotation(), &hand);
        ASSERT_NE(good, nullptr);
        good->transform().setLocalPosition(glm::vec3(0.f));
        good->transform().setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto* r : good->GetComponentsInChildren<engine::MeshRenderer>())
            for (int k = 0; k < 8; ++k) {
                const glm::vec3 corner((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f,
                                       (k & 4) ? 0.5f : -0.5f);
                const glm::vec3 q =
                    cam->WorldToScreenPoint(glm::vec3(r->ModelMatrix() * glm::vec4(corner, 1.f)));
                ASSERT_GT(q.z, 0.f);
                x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
                y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
            }
        // What of it is on the screen.
        x0 = std::clamp(x0, 0.f, 1280.f), x1 = std::clamp(x1, 0.f, 1280.f);
        y0 = std::clamp(y0, 0.f, 720.f), y1 = std::clamp(y1, 0.f, 720.f);
        // A corner of the view: seen, so the player knows what they carry, but small.
        const float share = (x1 - x0) * (y1 - y0) / (1280.f * 720.f);
        EXPECT_LT(share, 0.08f);
        EXPECT_GT(share, 0.01f);
        // The crosshair and what it points at stay clear.
        EXPECT_TRUE(x0 > 640.f + 60.f || y0 > 360.f + 60.f);
        s.world().Destroy(good);
        spine_test::Advance(*s.eng, 0.02f);
    }
}

}  // namespace
}  // namespace store_view
