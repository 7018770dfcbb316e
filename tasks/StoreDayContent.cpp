/*
 * Builds the scene objects and HUD panels that the store's day works through. BuildStoreDay
 * creates the StoreDay component and the door sign whose click flips it; BuildDayBoard lays out
 * the clock, the low-stock warning and the summary, and stores handles to them in a DayBoard. The
 * two halves hold no references to each other and meet through the static instances. A day
 * restored as already ended shows its summary from StoreDay::Start, so the board has to exist by
 * then.
 */
#include "tasks/StoreDayContent.h"

#include "art/Colour.h"
#include "art/Shapes.h"
#include "art/UiStyle.h"
#include "player/CheckClickTrigger.h"
#include "tasks/StoreDay.h"
#include "ui/UIManager.h"

#include "platform/engine/World.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Physics.h"
#include "platform/scene/WorldLabel.h"

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
using engine::PrimitiveShape;
namespace pal = palette;

void BuildStoreDay(GameObject& storeRoot) {
    auto& w = storeRoot.world();
    auto& dayObject = w.CreateObject("Day", &storeRoot);
    auto& day = dayObject.AddComponent<StoreDay>();

    // The sign: a board on a post inside the door, beside the way in; Action turns it.
    GameObject* entrance = storeRoot.Find("Entrance");
    // Without an entrance the sign is placed relative to the store's origin.
    const glm::vec3 door = entrance ? entrance->transform().localPosition : glm::vec3(0.f);
    auto& sign = w.CreateObject("DoorSign", &storeRoot);
    sign.transform().setLocalPosition(door + glm::vec3(1.9f, 0.f, 0.9f));
    Draw(sign, PrimitiveShape::Box, Rgb(90, 95, 105), {0.f, 0.6f, 0.f}, {0.06f, 1.2f, 0.06f});
    Draw(sign, PrimitiveShape::Box, Rgb(250, 248, 240), {0.f, 1.35f, 0.f}, {0.7f, 0.36f, 0.05f});
    // The collider spans heights 0.5 to 1.5, taking in the board and the upper part of the post,
    // so a click need not hit the thin board exactly.
    auto& collider = sign.AddComponent<engine::BoxCollider>();
    collider.setCenter({0.f, 1.f, 0.f});
    collider.setSize({0.7f, 1.0f, 0.2f});
    auto& board = w.CreateObject("Board", &sign);
    // The board is 0.05 thick, so its face lies 0.025 from the middle; 0.04 puts the text just in
    // front of it. The text on the back uses the same distance the other way.
    board.transform().setLocalPosition({0.f, 1.35f, 0.04f});
    auto& label = board.AddComponent<engine::WorldLabel>();
    label.text = "OPEN";
    label.size = 0.16f;
    // Through this handle StoreDay::Show rewrites the text and colour; the "OPEN" above is only
    // the starting text.
    day.DoorSign = engine::Handle<engine::WorldLabel>(&label);
    auto& back = w.CreateObject("BoardBack", &sign);
    back.transform().setLocalPosition({0.f, 1.35f, -0.04f});
    // Half a turn about the vertical axis, so the text reads correctly from behind.
    back.transform().setLocalRotation(engine::QuatFromEuler({0.f, 180.f, 0.f}));
    back.AddComponent<engine::WorldLabel>().text = "Action: Open / Closed";
    back.GetComponent<engine::WorldLabel>()->size = 0.05f;
    back.GetComponent<engine::WorldLabel>()->color = Rgb(60, 60, 70);
    auto& trigger = sign.AddComponent<CheckClickTrigger>();
    // The day is looked up at the click instead of captured, so a click does nothing when no
    // StoreDay is there.
    trigger.CallEventOnClick.AddPersistentListener(sign.shared_from_this(), [] {
        if (auto d = StoreDay::instance) d->FlipSign();
    });
}

void BuildDayBoard(UIManager& ui, GameObject& hudRoot) {
    auto& w = hudRoot.world();
    DayBoard* board = nullptr;
    // The lines below use board straight away, so this relies on Construct having run the function
    // by the time it returns.
    w.Construct([&] { board = &hudRoot.AddComponent<DayBoard>(); });

    // The clock panel, top right under the inventory key.
    GameObject& panel =
        RoundPanel(hudRoot, "DayPanel", RectSpec::At(kTopRight, {-36.f, -166.f}, {340.f, 124.f}),
                   pal::kPanel.WithAlpha(0.92f), 36.f);
    // The texts given here are placeholders until StoreDay::Show writes the real clock, sign, day
    // and stars.
    board->ClockText = engine::Handle<Text>(
        &BoldLabel(panel, "Clock", "8:00", RectSpec::At(kTopLeft, {18.f, -10.f}, {180.f, 70.f}),
                   44.f, pal::kInk, TextAnchor::MiddleLeft));
    board->SignText = engine::Handle<Text>(
        &BoldLabel(panel, "Sign", "OPEN", RectSpec::At(kTopRight, {-14.f, -4.f}, {150.f, 64.f}),
                   30.f, pal::kGreen, TextAnchor::MiddleRight));
    board->DayText = engine::Handle<Text>(
        &Label(panel, "Day", "Day 1", RectSpec::At(kBottomLeft, {20.f, 4.f}, {120.f, 52.f}), 30.f,
               pal::kInk, TextAnchor::MiddleLeft));
    board->StarsText = engine::Handle<Text>(
        &BoldLabel(panel, "Stars", "", RectSpec::At(kBottomRight, {-16.f, 4.f}, {160.f, 52.f}),
                   32.f, pal::kSun, TextAnchor::MiddleRight));
    // Shown only: taps go through it to the store (goods on the counter may lie behind it).
    for (auto* g : panel.GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;

    // The low-stock warning, on the right under the clock: clear of the customers' heads and
    // bubbles in the middle of the view, the subtitles and the touch keys (shown while a good
    // runs low with none on order).
    GameObject& low =
        RoundPanel(hudRoot, "LowStock", RectSpec::At(kTopRight, {-36.f, -300.f}, {480.f, 130.f}),
                   pal::kCoral.WithAlpha(0.95f), 30.f);
    board->LowStock = engine::Handle<GameObject>(&low);
    board->LowStockText = engine::Handle<Text>(
        &BoldLabel(low, "Text", "", RectSpec::Fill(16.f, 8.f, 16.f, 8.f), 32.f, pal::kWhite));
    for (auto* g : low.GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
    // StoreDay::CheckStock switches the panel on and off from here on.
    low.SetActive(false);

    // The day's summary.
    GameObject& summary = RoundPanel(hudRoot, "DaySummary", RectSpec::Centered({1500.f, 880.f}),
                                     pal::kPanel.WithAlpha(0.98f), 40.f);
    board->Summary = engine::Handle<GameObject>(&summary);
    ui.FreePointerWhileShown(summary);
    GameObject& band = RoundPanel(summary, "Header", RectSpec::TopStrip(100.f), pal::kBlue, 40.f);
    BoldLabel(band, "Title", "The day's summary", RectSpec::Fill(), 54.f, pal::kWhite);
    board->Figures = engine::Handle<Text>(
        &Label(summary, "Figures", "", RectSpec::At(kTopLeft, {50.f, -130.f}, {660.f, 300.f}), 34.f,
               pal::kInk, TextAnchor::UpperLeft));
    board->Customers = engine::Handle<Text>(
        &Label(summary, "Customers", "", RectSpec::At(kTopLeft, {760.f, -130.f}, {360.f, 300.f}),
               34.f, pal::kInk, TextAnchor::UpperLeft));
    board->BestSellers = engine::Handle<Text>(
        &Label(summary, "BestSellers", "", RectSpec::At(kTopRight, {-50.f, -130.f}, {330.f, 300.f}),
               34.f, pal::kInk, TextAnchor::UpperLeft));
    // Sales per hour: one bar per opening hour, growing up from the chart's floor.
    GameObject& bars =
        RoundPanel(summary, "SalesPerHour",
                   RectSpec::At(kBottomLeft, {50.f, 130.f}, {660.f, 250.f}), pal::kPanelSoft, 20.f);
    Label(bars, "Caption", "Sales per hour", RectSpec::At(kTop, {0.f, -6.f}, {600.f, 44.f}), 28.f,
          pal::kInk);
    // Twelve bars match opening hours of 8 to 20. ShowSummary fills as many bars as exist, so a
    // longer day needs more of them here. At a step of 52 and a width of 36 the gaps are 16, and
    // the last bar ends at 24 + 52 * 11 + 36 = 632, inside the panel's 660.
    for (int i = 0; i < 12; ++i) {
        // The pivot at the lower left corner keeps the foot in place when ShowSummary changes the
        // height; a centred pivot would make the bar grow downwards too.
        GameObject& bar = RoundPanel(
            bars, "Hour" + std::to_string(i),
            RectSpec::At(kBottomLeft, {24.f + 52.f * static_cast<float>(i), 20.f}, {36.f, 6.f})
                .WithPivot({0.f, 0.f}),
            pal::kGreen, 6.f);
        board->HourBars.emplace_back(&bar);
    }
    // Profit over the kept days: one dot per day around the zero line.
    GameObject& line = RoundPanel(summary, "ProfitLine",
                                  RectSpec::At(kBottomRight, {-50.f, 130.f}, {660.f, 250.f}),
                                  pal::kPanelSoft, 20.f);
    Label(line, "Caption", "Profit, last 14 days", RectSpec::At(kTop, {0.f, -6.f}, {600.f, 44.f}),
          28.f, pal::kInk);
    RoundPanel(line, "Zero", RectSpec::Centered({620.f, 3.f}, {0.f, DayBoard::kProfitZeroY}),
               pal::kLock, 1.f);
    // The count has to follow DayHistory::kKept, which is 14 as well; with fewer dots the oldest
    // days would drop off the chart. The dots run from -292 to -292 + 45 * 13 = 293, so the row is
    // centred to within one unit.
    for (int i = 0; i < 14; ++i) {
        GameObject& dot = RoundPanel(
            line, "Day" + std::to_string(i),
            RectSpec::Centered({20.f, 20.f},
                               {-292.f + 45.f * static_cast<float>(i), DayBoard::kProfitZeroY}),
            pal::kOrange, 10.f);
        // ShowSummary switches on the dots that have a day to show.
        dot.SetActive(false);
        board->ProfitDots.emplace_back(&dot);
    }
    Button& next =
        StyledButton(summary, "NextDay", "Next day",
                     RectSpec::At(kBottom, {0.f, 24.f}, {360.f, 90.f}), pal::kGreen, 44.f);
    board->NextDayButton = engine::Handle<Button>(&next);
    // Should a press reach NextDay twice, the day still advances once, since StoreDay::NextDay
    // returns when Ended is already cleared.
    next.onClick.AddPersistentListener(board, &DayBoard::NextDay);
    // Stays hidden until ShowSummary has filled it.
    summary.SetActive(false);
}

}  // namespace game::content
