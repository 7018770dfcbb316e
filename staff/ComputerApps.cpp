/*
 * Turns key presses on the store's computer into calls on the roster or the store's growth, and
 * paints the outcome back as text and colours. The apps hold no game state: their methods look up
 * the current store's component, which may be absent, and change it through its own methods. Staff
 * keys and sales then refresh the page in place. Buying or moving a rack instead starts placing
 * and closes the computer, after which the hint follows the placing state frame by frame.
 */
#include "staff/ComputerApps.h"

#include "art/UiStyle.h"
#include "market/GoodsUnlocks.h"
#include "market/StoreGrowth.h"
#include "ordering/ScreenBits.h"
#include "staff/StaffRoster.h"
#include "ui/UIManager.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/UiBuild.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace game {

namespace {

namespace pal = content::palette;
using namespace engine::ui;

const char* RoleName(StaffRole r) {
    return r == StaffRole::Cashier ? "Cashier" : "Stocker";
}

}  // namespace

// ---- staff ----

void StaffApp::Refresh() {
    StaffRoster* roster = StaffRoster::Current(world());
    if (!roster) {
        SetText(Status, "Staff work in the store: open the computer there.");
        return;
    }
    // Members and labels are matched by index, so label order must follow the roster's role order,
    // cashier then stocker. The loop stops at the shorter list, and the other two label lists are
    // checked one by one since they may be shorter still.
    for (size_t i = 0; i < roster->Staff.Members.size() && i < Names.size(); ++i) {
        const StaffMember& m = roster->Staff.Members[i];
        SetText(Names[i], fmt::format("{} - {}", m.Name, RoleName(m.Role)));
        // The order of the tests matters: being home today hides the note about tomorrow, and
        // someone not hired shows neither.
        const char* today = !m.Hired ? "not hired"
                            : m.Home ? "home today (wage unpaid)"
                                     : (m.HomeTomorrow ? "home tomorrow" : "working");
        if (i < Infos.size())
            SetText(Infos[i],
                    fmt::format("${} a day, speed {:.1f}, {}", m.DailyWage, m.Speed, today));
        if (i < HireKeys.size()) {
            SetText(HireKeys[i], m.Hired ? "Fire" : "Hire");
            Text* label = HireKeys[i].get();
            // The handle points at the key's label; the coloured face is the Image on the label's
            // parent.
            engine::GameObject* key = label ? label->gameObject().parent() : nullptr;
            if (Image* face = key ? key->GetComponent<Image>() : nullptr)
                face->color = m.Hired ? pal::kCoral : pal::kGreen;
        }
    }
    SetText(Budget, fmt::format("Restock budget ${} a day (${} left)", roster->Staff.RestockBudget,
                                roster->BudgetLeft()));
    for (const auto& h : KeepKeys)
        if (Image* key = h.get()) {
            // A good the shop level has not unlocked is not on the order screen, so it cannot be
            // kept stocked yet: its key is faded and does nothing.
            const std::string& goods = key->gameObject().name();
            const bool open = GoodsUnlocks::Open(engine(), goods);
            if (auto* b = key->gameObject().GetComponent<engine::ui::Button>())
                b->interactable = open;
            key->color = !open                          ? pal::kPanelSoft.WithAlpha(0.35f)
                         : roster->IsKeptStocked(goods) ? pal::kGreen
                                                        : pal::kPanelSoft;
        }
    SetText(Status, fmt::format("Wages paid last night: ${}", roster->Staff.LastWages));
}

// The role arrives as a number, 0 for the cashier and 1 for the stocker. When no member is found
// the call goes to Hire, which loads the record if needed and returns false if the role is still
// missing.
void StaffApp::ToggleHire(int role) {
    if (StaffRoster* roster = StaffRoster::Current(world())) {
        const auto r = static_cast<StaffRole>(role);
        const StaffMember* m = roster->Staff.Of(r);
        if (m && m->Hired)
            roster->Fire(r);
        else
            roster->Hire(r);
    }
    Refresh();
}

// The step may be negative. SetBudget clamps the sum, so with a budget of 250 a step of -300 gives
// 0, and the refresh shows the clamped figure.
void StaffApp::StepBudget(int delta) {
    if (StaffRoster* roster = StaffRoster::Current(world()))
        roster->SetBudget(roster->Staff.RestockBudget + delta);
    Refresh();
}

// The unlock test is repeated here, so a locked good stays unmarked even when the call does not
// come from its faded key.
void StaffApp::ToggleKeep(const std::string& goods) {
    if (StaffRoster* roster = StaffRoster::Current(world());
        roster && GoodsUnlocks::Open(engine(), goods))
        roster->KeepStocked(goods, !roster->IsKeptStocked(goods));
    Refresh();
}

// ---- the store ----

void GrowthApp::Refresh() {
    StoreGrowth* growth = StoreGrowth::Current(world());
    engine::GameObject* list = RackList.get();
    // Old rows go before the store is checked, so racks listed for one store do not linger when
    // the next has no growth component.
    if (list) DestroyChildren(world(), list);
    if (!growth) {
        SetText(Space, "This store stays as it is built.");
        return;
    }
    const int price = growth->FloorSpacePrice();
    // Says what the purchase brings: the level it raises the shop to.
    SetText(Space, price > 0 ? fmt::format("More floor: 4 m for ${}, shop level {} -> {}", price,
                                           growth->ShopLevelNow, growth->ShopLevelNow + 1)
                             : fmt::format("The store is as big as it gets (shop level {})",
                                           growth->ShopLevelNow));
    if (!list) return;
    // Offsets run downwards from the top left: rows sit at 0, -70, -140, and at 64 high they leave
    // a gap of 6.
    float y = 0.f;
    for (const PlacedRack& r : growth->Layout.Racks) {
        engine::GameObject& row = Element(*list, fmt::format("Rack{}", r.Id),
                                          RectSpec::At(kTopLeft, {0.f, y}, {600.f, 64.f}));
        content::BoldLabel(row, "Name", fmt::format("{} #{}", r.Kind, r.Id),
                           RectSpec::At(kLeft, {0.f, 0.f}, {240.f, 60.f}), 34.f, pal::kInk,
                           TextAnchor::MiddleLeft);
        // The listeners outlive this loop, so they keep a copy of the id instead of the reference
        // into the layout, and a handle that yields null once the app is gone.
        const int id = r.Id;
        engine::Handle<GrowthApp> self(this);
        content::StyledButton(row, "Move", "Move", RectSpec::At(kLeft, {250.f, 0.f}, {160.f, 58.f}),
                              pal::kBlue, 32.f)
            .onClick.AddListener([self, id] {
                if (GrowthApp* a = self.get()) a->MoveRack(id);
            });
        // Whole-number division rounds the offer down: a rack paid at 125 shows 62.
        content::StyledButton(row, "Sell", fmt::format("Sell ${}", r.Paid / 2),
                              RectSpec::At(kLeft, {420.f, 0.f}, {180.f, 58.f}), pal::kCoral, 32.f)
            .onClick.AddListener([self, id] {
                if (GrowthApp* a = self.get()) a->SellRack(id);
            });
        y -= 70.f;
    }
}

// Loading the HUD popup is what takes the player away from the computer; with no UI manager this
// does nothing.
void GrowthApp::CloseComputer() {
    if (UIManager* ui = UIManager::instance.get()) ui->LoadPopup(Popups::HUD);
}

void GrowthApp::BuySpace() {
    if (StoreGrowth* growth = StoreGrowth::Current(world())) {
        const bool ok = growth->BuyFloorSpace();
        // The page is redrawn first, for the new price, level and racks; the status line is
        // written last, with the refusal reason or the goods this purchase unlocked.
        Refresh();
        std::string said = ok ? "The back wall moved: new floor for racks." : growth->LastRefusal;
        if (ok && !growth->NewGoods.empty())
            said += fmt::format(" New on the order screen: {}.", fmt::join(growth->NewGoods, ", "));
        SetText(Status, said);
    }
}

// The kind is handed to the growth component, which runs the placing; nothing is redrawn here
// because the list is rebuilt when the app is next enabled.
void GrowthApp::BuyRack(const std::string& kind) {
    StoreGrowth* growth = StoreGrowth::Current(world());
    if (!growth) return;
    growth->StartPlacing(kind);
    CloseComputer();
}

void GrowthApp::MoveRack(int id) {
    StoreGrowth* growth = StoreGrowth::Current(world());
    if (!growth) return;
    growth->StartMoving(id);
    CloseComputer();
}

// The result is kept across the refresh, which rebuilds the rows so that a sold rack loses its
// own.
void GrowthApp::SellRack(int id) {
    StoreGrowth* growth = StoreGrowth::Current(world());
    if (!growth) return;
    const bool ok = growth->SellRack(id);
    Refresh();
    SetText(Status, ok ? "Sold back at half price." : growth->LastRefusal);
}

// ---- placing ----

void PlacingHint::Update() {
    // The state is polled each frame, so the hint needs no signal when placing starts or ends. A
    // store without growth counts as not placing.
    StoreGrowth* growth = StoreGrowth::Current(world());
    const bool on = growth && growth->Placing;
    // The active flag is compared first, so SetActive runs only when the state changes.
    if (engine::GameObject* back = Back.get(); back && back->activeSelf() != on)
        back->SetActive(on);
    if (!on) return;
    // While the rack does not fit, the refusal reason takes the place of the F key, and turning
    // and cancelling stay on offer.
    SetText(Label, growth->GhostFits
                       ? "Place: F   Turn: R   Cancel: G"
                       : fmt::format("<color=#FF8080>{}</color>   Turn: R   Cancel: G",
                                     growth->LastRefusal));
}

}  // namespace game
