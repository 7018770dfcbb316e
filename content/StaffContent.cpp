// The store's staff: the roster in every store, the workers' bodies, and the computer's Staff
// and Store apps with the placing hint on the HUD.

#include "content/StaffContent.h"

#include "art/Colour.h"
#include "art/UiStyle.h"
#include "content/StoreGoods.h"
#include "customers/CustomerContent.h"
#include "data/ShopItem.h"
#include "data/StoreGrowthData.h"
#include "staff/ComputerApps.h"
#include "staff/StaffRoster.h"
#include "staff/Workers.h"
#include "tasks/StoreDay.h"
#include "ui/UIManager.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/UiBuild.h"
#include "platform/scene/Navigation.h"

#include <fmt/format.h>

#include <algorithm>

namespace game::content {

namespace {

using engine::GameObject;
using engine::Handle;
namespace pal = palette;
using namespace engine::ui;

// Where the staff come in: just inside the door, off the customers' line.
constexpr glm::vec3 kStaffDoor{-1.2f, 0.f, -6.8f};

// Builds one worker's body, walking agent and behaviour under the given parent and returns the new
// object. StaffRoster calls it through its spawnWorker hook, so the roster needs no knowledge of
// how a worker looks.
GameObject* SpawnWorker(const StaffMember& m, GameObject& parent) {
    auto& w = parent.world();
    GameObject* made = nullptr;
    // The worker's role, name and speed are filled in before the construction ends, so the
    // components wake with them set.
    w.Construct([&] {
        auto& go = w.CreateObject(m.Role == StaffRole::Cashier ? "Cashier" : "Stocker", &parent);
        go.transform().setLocalPosition(kStaffDoor);
        const bool cashier = m.Role == StaffRole::Cashier;
        BuildStaffPerson(go, m.Name, cashier ? Rgb(40, 140, 90) : Rgb(40, 110, 190),
                         Rgb(250, 200, 50), cashier);
        auto& agent = go.AddComponent<engine::NavMeshAgent>();
        agent.radius = 0.3f;
        agent.height = 1.8f;
        // The member's speed is a factor on the base pace: 1.25 gives 1.6 * 1.25 = 2.0.
        agent.speed = 1.6f * m.Speed;
        agent.angularSpeed = 540.f;
        agent.acceleration = 12.f;
        agent.avoidObstacles = false;
        StaffWorker* worker = nullptr;
        if (cashier) {
            worker = &go.AddComponent<CashierWorker>();
        } else {
            auto& s = go.AddComponent<StockerWorker>();
            // Lets the stocker ask which rack class some goods belong to without depending on the
            // store's tables; the answer is returned as a string of its own.
            s.classOf = [](const std::string& goods) {
                return std::string(store::RackClassOf(goods));
            };
            worker = &s;
        }
        // Both kinds share the StaffWorker base, so the common fields are set once through the
        // base pointer.
        worker->Role = m.Role;
        worker->WorkerName = m.Name;
        worker->Speed = m.Speed;
        made = &go;
    });
    return made;
}

GameObject* PopupOf(UIManager& ui, Popups type) {
    // The first entry of the type wins. Null means either that no entry has this type or that its
    // popup handle is empty, and callers have to check for it.
    for (const auto& p : ui._Popups)
        if (p.Type == type) return p.Popup.get();
    return nullptr;
}

// An app: a panel over the whole computer screen with its title and a Back key.
GameObject& AppPanel(GameObject& computerPanel, const char* name, const char* title) {
    GameObject& app = RoundPanel(computerPanel, name, RectSpec::Fill(), pal::kPanel);
    GameObject& band = RoundPanel(app, "Header", RectSpec::TopStrip(100.f), pal::kBlue);
    BoldLabel(band, "Title", title, RectSpec::Fill(24.f, 0.f, 24.f, 0.f), 56.f, pal::kWhite);
    Button& back =
        StyledButton(app, "Back", "Back", RectSpec::At(kBottomRight, {-30.f, 30.f}, {240.f, 90.f}),
                     pal::kCoral, 40.f);
    // The Back listener outlives this function, so it keeps a handle to the panel and not a
    // reference.
    Handle<GameObject> self(&app);
    back.onClick.AddListener([self] { engine::SetActive(self, false); });
    // Apps start closed; the opener key passed to each builder switches them on.
    app.SetActive(false);
    return app;
}

// Fills the Staff app: a row with a hire key for each of the two roles, the budget stepper, the
// goods the stocker keeps stocked and a status line. The texts start empty and the StaffApp
// component holds handles to them, while the keys call back into that component.
void BuildStaffApp(GameObject& panel, Button& opener) {
    auto& w = panel.world();
    GameObject& app = AppPanel(panel, "StaffApp", "Staff");
    StaffApp* screen = nullptr;
    w.Construct([&] { screen = &app.AddComponent<StaffApp>(); });
    Handle<StaffApp> h(screen);
    // The index is the role as StaffApp sees it, 0 for the cashier and 1 for the stocker. Names,
    // Infos and HireKeys are filled in this same order, so one index fits all three. Rows are 150
    // apart and 135 high, which puts them at -130 and -280 with a gap of 15.
    for (int role = 0; role < 2; ++role) {
        GameObject& row =
            RoundPanel(app, role == 0 ? "Cashier" : "Stocker",
                       RectSpec::At(kTopLeft, {40.f, -130.f - 150.f * role}, {1100.f, 135.f}),
                       pal::kPanelSoft, 24.f);
        screen->Names.emplace_back(&BoldLabel(row, "Name", "",
                                              RectSpec::At(kTopLeft, {24.f, -8.f}, {760.f, 60.f}),
                                              44.f, pal::kInk, TextAnchor::MiddleLeft));
        screen->Infos.emplace_back(&Label(row, "Info", "",
                                          RectSpec::At(kTopLeft, {24.f, -70.f}, {780.f, 56.f}),
                                          34.f, pal::kInk, TextAnchor::MiddleLeft));
        Button& key =
            StyledButton(row, "Hire", "Hire", RectSpec::At(kRight, {-24.f, 0.f}, {230.f, 90.f}),
                         pal::kGreen, 40.f);
        // The handle is to the key's caption, not to the key, so that the screen can change the
        // wording.
        screen->HireKeys.emplace_back(key.gameObject().GetComponentInChildren<Text>(true));
        // Role is captured by value, so each key keeps its own number after the loop has moved on.
        key.onClick.AddListener([h, role] {
            if (StaffApp* a = h.get()) a->ToggleHire(role);
        });
    }
    screen->Budget = Handle<Text>(&BoldLabel(app, "Budget", "",
                                             RectSpec::At(kTopLeft, {40.f, -440.f}, {900.f, 60.f}),
                                             38.f, pal::kInk, TextAnchor::MiddleLeft));
    // The sign drives everything: -1 makes the "-" key at x 960 with a step of -10, and 1 makes
    // the "+" key at x 1060 with a step of 10.
    for (int s : {-1, 1}) {
        Button& b = StyledButton(
            app, s < 0 ? "BudgetDown" : "BudgetUp", s < 0 ? "-" : "+",
            RectSpec::At(kTopLeft, {960.f + (s < 0 ? 0.f : 100.f), -440.f}, {90.f, 70.f}),
            pal::kBlue, 44.f);
        b.onClick.AddListener([h, s] {
            if (StaffApp* a = h.get()) a->StepBudget(10 * s);
        });
    }
    BoldLabel(app, "KeepTitle", "The stocker keeps these stocked:",
              RectSpec::At(kTopLeft, {40.f, -520.f}, {1100.f, 56.f}), 36.f, pal::kInk,
              TextAnchor::MiddleLeft);
    GameObject& keep =
        Element(app, "Keep", RectSpec::At(kTopLeft, {40.f, -585.f}, {1600.f, 200.f}));
    // Without the shop catalogue the grid stays empty, and the rest of the app still works.
    if (auto cat = w.engine().resources().LoadAsset<ShopItemScriptable>(kShopItemAsset)) {
        int i = 0;
        for (const auto& rec : cat->AllShopItems) {
            // A copy, because the listener below needs the name long after this loop has ended.
            const std::string name = rec.Name;
            // Seven keys to a row, filled left to right: item 9 falls in column 2 of row 1, at x
            // 456 and y -84.
            Button& b = StyledButton(
                keep, name, name,
                RectSpec::At(kTopLeft, {(i % 7) * 228.f, -(i / 7) * 84.f}, {216.f, 72.f}),
                pal::kPanelSoft, 30.f);
            // Kept in catalogue order, and as the key's image, so that the screen can recolour a
            // key to show its state.
            screen->KeepKeys.emplace_back(b.gameObject().GetComponent<Image>());
            b.onClick.AddListener([h, name] {
                if (StaffApp* a = h.get()) a->ToggleKeep(name);
            });
            ++i;
        }
    }
    screen->Status = Handle<Text>(&Label(app, "Status", "",
                                         RectSpec::At(kBottomLeft, {40.f, 50.f}, {1200.f, 60.f}),
                                         34.f, pal::kInk, TextAnchor::MiddleLeft));
    Handle<GameObject> appH(&app);
    opener.onClick.AddListener([appH] { engine::SetActive(appH, true); });
}

// Fills the store app: floor space, a key for each kind of rack, the list of racks bought and a
// status line. It follows the same pattern as the Staff app but also takes the computer itself,
// which GrowthApp keeps in its Computer field.
void BuildGrowthApp(GameObject& panel, Button& opener, GameObject& computer) {
    auto& w = panel.world();
    GameObject& app = AppPanel(panel, "StoreApp", "My Store");
    GrowthApp* screen = nullptr;
    w.Construct([&] { screen = &app.AddComponent<GrowthApp>(); });
    Handle<GrowthApp> h(screen);
    screen->Computer = Handle<GameObject>(&computer);
    screen->Space = Handle<Text>(&BoldLabel(app, "Space", "",
                                            RectSpec::At(kTopLeft, {40.f, -130.f}, {1100.f, 70.f}),
                                            40.f, pal::kInk, TextAnchor::MiddleLeft));
    StyledButton(app, "BuySpace", "Buy floor",
                 RectSpec::At(kTopRight, {-40.f, -125.f}, {300.f, 80.f}), pal::kGreen, 40.f)
        .onClick.AddListener([h] {
            if (GrowthApp* a = h.get()) a->BuySpace();
        });
    BoldLabel(app, "RacksTitle", "Buy a rack, then place it where you look:",
              RectSpec::At(kTopLeft, {40.f, -225.f}, {1200.f, 56.f}), 36.f, pal::kInk,
              TextAnchor::MiddleLeft);
    // The rack keys come from the growth table, so a new kind there gets its key without a change
    // here. They stand 330 apart in a single row: the third is at x 700.
    if (auto table = w.engine().resources().LoadAsset<StoreGrowthTable>(kStoreGrowthAsset)) {
        int i = 0;
        for (const RackKind& k : table->Racks) {
            // The kind is copied into the listener and is what BuyRack receives; the price appears
            // only in the caption.
            const std::string kind = k.Kind;
            StyledButton(app, "Buy" + kind, fmt::format("{} ${}", kind, k.Price),
                         RectSpec::At(kTopLeft, {40.f + 330.f * i, -290.f}, {310.f, 84.f}),
                         pal::kBlue, 38.f)
                .onClick.AddListener([h, kind] {
                    if (GrowthApp* a = h.get()) a->BuyRack(kind);
                });
            ++i;
        }
    }
    BoldLabel(app, "ListTitle",
              "Racks you bought:", RectSpec::At(kTopLeft, {40.f, -400.f}, {800.f, 56.f}), 36.f,
              pal::kInk, TextAnchor::MiddleLeft);
    // Left empty on purpose of layout alone: it is the container handed to GrowthApp for the
    // entries of the racks bought.
    screen->RackList = Handle<GameObject>(
        &Element(app, "RackList", RectSpec::At(kTopLeft, {40.f, -465.f}, {620.f, 380.f})));
    screen->Status = Handle<Text>(&Label(app, "Status", "",
                                         RectSpec::At(kBottomLeft, {40.f, 50.f}, {1200.f, 60.f}),
                                         34.f, pal::kInk, TextAnchor::MiddleLeft));
    Handle<GameObject> appH(&app);
    opener.onClick.AddListener([appH] { engine::SetActive(appH, true); });
}

}  // namespace

// Adds the roster to a store and ties it to the store's day in both directions: the day calls the
// roster at closing and in the morning, and the roster asks the day how much of it has passed. The
// links are functions over handles, so neither class has to know the other.
void BuildStoreStaff(GameObject& store) {
    auto& w = store.world();
    StaffRoster* roster = nullptr;
    w.Construct([&] {
        auto& go = w.CreateObject("Staff", &store);
        roster = &go.AddComponent<StaffRoster>();
        // Set within the construction, so the roster has its way of making workers by the time it
        // wakes.
        roster->spawnWorker = SpawnWorker;
    });
    // The store's day pays the wages as it ends and brings the staff in the next morning.
    for (auto* day : store.GetComponentsInChildren<StoreDay>(true)) {
        Handle<StaffRoster> h(roster);
        day->payWages = [h] {
            StaffRoster* r = h.get();
            // With the roster gone there are no wages to charge, so the day receives 0.
            return r ? r->EndDay() : 0;
        };
        day->staffNextDay = [h] {
            if (StaffRoster* r = h.get()) r->StartDay();
        };
        Handle<StoreDay> dayH(day);
        roster->dayGone = [dayH] {
            const StoreDay* d = dayH.get();
            // A missing day counts as fully over, and so does one whose closing hour is not after
            // its opening hour; the second test also keeps the division below from dividing by
            // zero.
            if (!d || d->CloseHour <= d->OpenHour) return 1.f;
            // Minutes become hours before the comparison. With opening at 8, closing at 20 and
            // Minute at 840, it is hour 14 and the result is 6 / 12 = 0.5. Times outside opening
            // hours are held at 0 or 1.
            return std::clamp((d->Minute / 60.f - d->OpenHour) / (d->CloseHour - d->OpenHour), 0.f,
                              1.f);
        };
    }
}

// Adds the two apps and their tabs to an existing computer popup, then the placing hint to the
// HUD. The popups, with "Panel" and "MoreTabs" inside the computer, must already have been built.
void BuildComputerApps(UIManager& ui) {
    GameObject* computer = PopupOf(ui, Popups::Computer);
    GameObject* panel = computer ? computer->Find("Panel") : nullptr;
    GameObject* more = panel ? panel->Find("MoreTabs") : nullptr;
    // Any missing link in the chain ends up here as null, and then neither the apps nor the hint
    // are made.
    if (!more) return;
    // Room for two more keys between Order Stock and Bills.
    if (auto* rt = more->GetComponent<RectTransform>()) rt->sizeDelta.y = 400.f;
    // Each tab sits 103 below the one before and is 90 high, which leaves a gap of 13.
    Button& staff =
        StyledButton(*more, "StaffTab", "Staff", RectSpec::At(kTop, {0.f, -103.f}, {300.f, 90.f}),
                     pal::kBlue, 36.f);
    Button& grow = StyledButton(*more, "StoreTab", "My Store",
                                RectSpec::At(kTop, {0.f, -206.f}, {300.f, 90.f}), pal::kBlue, 36.f);
    // The apps go on the whole panel and not among the tabs, so that an open one covers the
    // computer's screen.
    BuildStaffApp(*panel, staff);
    BuildGrowthApp(*panel, grow, *computer);

    // The placing hint on the HUD, across the bottom, above the tutorial's step card (which
    // stands at the bottom left up to 210) and wide enough for the longest refusal.
    if (GameObject* hud = PopupOf(ui, Popups::HUD)) {
        auto& w = hud->world();
        GameObject& strip =
            RoundPanel(*hud, "PlacingHint", RectSpec::At(kBottom, {0.f, 230.f}, {1760.f, 84.f}),
                       pal::kInk.WithAlpha(0.8f), 30.f);
        Text& label =
            BoldLabel(strip, "Text", "", RectSpec::Fill(20.f, 0.f, 20.f, 0.f), 34.f, pal::kWhite);
        // The component goes on the HUD and not on the strip, since the strip is switched off
        // below and is shown only when there is something to say.
        w.Construct([&] {
            auto& hint = hud->AddComponent<PlacingHint>();
            hint.Label = Handle<Text>(&label);
            hint.Back = Handle<GameObject>(&strip);
        });
        strip.SetActive(false);
    }
}

}  // namespace game::content
