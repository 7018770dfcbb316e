/*
 * Builds the level menu, the store's HUD, the instruction and level-complete panels, the daily
 * gift and the template for task rows, all from code. The builders follow one pattern: lay out the
 * elements, attach the component that drives them, then give it handles to the labels and buttons
 * it will change. Parts that appear only on occasion are switched off once built. Behaviour is
 * attached through button listeners, some of which look up a manager at the moment of the press,
 * so that manager needn't exist while the screen is being built.
 */
#include "tasks/LevelScreens.h"

#include "economy/EconomySystemManager.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSteps.h"
#include "ui/ButtonListener.h"
#include "ui/LevelSelection.h"
#include "ui/RewardScreens.h"
#include "tasks/LevelReward.h"
#include "tasks/StoreHud.h"
#include "ui/UIManager.h"

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
namespace pal = palette;

// The screen component is created first because the listeners below need its pointer. Five buttons
// of 280 with four gaps of 48 take 1592 of the row's 1700, so another level would need a smaller
// size or a wider row.
void BuildLevelButtons(GameObject& menu) {
    auto& w = menu.world();
    LevelSelection* screen = nullptr;
    w.Construct([&] { screen = &menu.AddComponent<LevelSelection>(); });
    GameObject& row = Element(menu, "Levels", RectSpec::Centered({1700.f, 320.f}, {0.f, -40.f}));
    w.Construct([&] {
        auto& h = row.AddComponent<HorizontalLayoutGroup>();
        h.childAlignment = TextAnchor::MiddleCenter;
        h.spacing = 48.f;
    });
    for (int i = 0; i < 5; ++i) {
        const int32_t number = i + 1;
        Button& level = StyledButton(row, "Level" + std::to_string(number), std::to_string(number),
                                     RectSpec::Centered({280.f, 280.f}), pal::kOrange, 110.f);
        // number is captured by value, so each button reports its own level, from 1 to 5.
        level.onClick.AddPersistentListener(
            screen->weak_from_this(), [screen, number] { screen->OnLevelButtonClick(number); });
        GameObject& lock = RoundPanel(level.gameObject(), "Lock", RectSpec::Fill(), pal::kLock);
        BoldLabel(lock, "Text", "Locked", RectSpec::At(kBottom, {0.f, 20.f}, {260.f, 60.f}), 38.f,
                  pal::kWhite);
        // The badge is a button of its own: tapping it offers the unlock ad.
        Button& ad =
            StyledButton(level.gameObject(), "Ad", "AD",
                         RectSpec::At(kTopRight, {-8.f, -8.f}, {110.f, 64.f}), pal::kSun, 38.f);
        ad.onClick.AddPersistentListener(screen, &LevelSelection::OnLockButtonClick);
        ad.gameObject().SetActive(false);
        // Added in building order, so index 0 holds level 1 and the list index is always one less
        // than the number passed to OnLevelButtonClick.
        screen->AllLevels.emplace_back(&level.gameObject());
    }
}

// Fills in the StoreHud as the pieces are made. Positions are fixed numbers measured from the
// screen's edges, so resizing one piece means checking its neighbours.
void BuildStoreHud(UIManager& ui, GameObject& root) {
    auto& w = root.world();
    StoreHud* hud = nullptr;
    w.Construct([&] { hud = &root.AddComponent<StoreHud>(); });
    // The same key under which RegisterLevelScreenTemplates registers the row builder; the two
    // must match for rows to be made.
    hud->RowTemplate = kTaskRowTemplate;

    // Cash at the top left, under the pause button.
    GameObject& cash =
        RoundPanel(root, "Cash", RectSpec::At(kTopLeft, {36.f, -170.f}, {300.f, 110.f}),
                   pal::kPanel.WithAlpha(0.92f), 40.f);
    Button& badge = StyledButton(cash, "Badge", "$", RectSpec::At(kLeft, {10.f, 0.f}, {86.f, 86.f}),
                                 pal::kGreen, 48.f);
    // Used as a picture only: it takes no presses and has no transition to change its look.
    badge.interactable = false;
    badge.transition = Transition::None;
    hud->CashText = engine::Handle<Text>(&BoldLabel(cash, "CashText", "$0",
                                                    RectSpec::Fill(108.f, 0.f, 20.f, 0.f), 46.f,
                                                    pal::kInk, TextAnchor::MiddleLeft));

    // The current mission and its count, top centre.
    GameObject& mission =
        RoundPanel(root, "Objective", RectSpec::At(kTop, {0.f, -36.f}, {980.f, 110.f}),
                   pal::kPanel.WithAlpha(0.92f), 40.f);
    // The insets of 120 and 200 keep the text clear of the compass, which ends at 104 from the
    // left, and of the count pill, which reaches 194 from the right.
    hud->MissionText = engine::Handle<Text>(&BoldLabel(mission, "ObjectiveText", "",
                                                       RectSpec::Fill(120.f, 0.f, 200.f, 0.f), 42.f,
                                                       pal::kInk, TextAnchor::MiddleLeft));
    GameObject& countPill = RoundPanel(
        mission, "Count", RectSpec::At(kRight, {-14.f, 0.f}, {180.f, 82.f}), pal::kOrange, 41.f);
    hud->CountText = engine::Handle<Text>(
        &BoldLabel(countPill, "CountText", "", RectSpec::Fill(), 40.f, pal::kWhite));
    // The arrow toward the objective, at the mission's left end.
    GameObject& compass = RoundPanel(
        mission, "Compass", RectSpec::At(kLeft, {14.f, 0.f}, {90.f, 90.f}), pal::kSkyDeep, 45.f);
    GameObject& arrow = Element(compass, "Arrow", RectSpec::Centered({70.f, 70.f}));
    BoldLabel(arrow, "Tip", "^", RectSpec::Fill(), 64.f, pal::kWhite);
    w.Construct([&] {
        hud->Arrow = engine::Handle<ObjectiveDirection>(&arrow.AddComponent<ObjectiveDirection>());
    });

    // The highlight under the mission: what to do now, for a few seconds.
    // Room for a two-line description under the title.
    GameObject& hl =
        RoundPanel(root, "TaskHighlight", RectSpec::At(kTop, {0.f, -160.f}, {980.f, 190.f}),
                   pal::kSun.WithAlpha(0.95f), 36.f);
    // Of the 190 in height, the title takes the band from 110 to 180 above the bottom edge and the
    // description the one from 10 to 108, so the two don't overlap.
    Text& hlTitle =
        BoldLabel(hl, "Title", "", RectSpec::Fill(30.f, 110.f, 30.f, 10.f), 44.f, pal::kInk);
    Text& hlBody =
        Label(hl, "Description", "", RectSpec::Fill(30.f, 10.f, 30.f, 82.f), 36.f, pal::kInk);
    w.Construct([&] {
        auto& h = hl.AddComponent<TaskHighlight>();
        h.Title = engine::Handle<Text>(&hlTitle);
        h.Description = engine::Handle<Text>(&hlBody);
        // Set here, in the same step that adds the component, along with the labels it writes to.
        h.HideDelay = 8.f;
        hud->Highlight = engine::Handle<TaskHighlight>(&h);
    });
    hl.SetActive(false);

    // Banners shown for 2 s: a doubled reward paid, a wrong decision.
    for (auto [name, text, color] :
         {std::tuple{"TaskComplete", "Reward doubled!", pal::kGreen},
          std::tuple{"TaskFail", "Oops! That was wrong.", pal::kCoral}}) {
        // Both banners use the same place, so showing them together would put one over the other.
        GameObject& b = RoundPanel(root, name, RectSpec::At(kBottom, {0.f, 260.f}, {720.f, 120.f}),
                                   color, 40.f);
        BoldLabel(b, "Text", text, RectSpec::Fill(), 52.f, pal::kWhite);
        // The name is turned into a std::string below so that the text is compared, not two
        // pointers.
        b.SetActive(false);
        (std::string(name) == "TaskComplete" ? hud->TaskCompleteBanner : hud->TaskFailBanner) =
            engine::Handle<GameObject>(&b);
    }

    // The task list: free-mode levels pick their next task here. Its key sits in the left
    // column under the cash; the list opens beside the column, clear of its keys.
    GameObject& tasksUi =
        Element(root, "TaskManagerUI", RectSpec::At(kTopLeft, {36.f, -300.f}, {220.f, 100.f}));
    hud->TaskManagerUI = engine::Handle<GameObject>(&tasksUi);
    Button& open = StyledButton(tasksUi, "Tasks", "Tasks", RectSpec::Fill(), pal::kPurple, 44.f);
    // The key's column ends at 36 + 220 = 256 from the left, so a list starting at 290 leaves a
    // gap of 34.
    GameObject& list =
        RoundPanel(root, "TaskList", RectSpec::At(kTopLeft, {290.f, -360.f}, {760.f, 600.f}),
                   pal::kPanel.WithAlpha(0.96f), 36.f);
    GameObject& band = RoundPanel(list, "Header", RectSpec::TopStrip(96.f), pal::kPurple, 36.f);
    BoldLabel(band, "Title", "Tasks", RectSpec::Fill(), 52.f, pal::kWhite);
    // The insets clear the header, 96 high, and the Close button, whose top is at 20 + 84 = 104.
    // What is left is 712 by 364: wide enough for rows of 700, and high enough for two of 170 with
    // their gap of 14.
    GameObject& area = Element(list, "TaskContentArea", RectSpec::Fill(24.f, 120.f, 24.f, 116.f));
    w.Construct([&] {
        auto& v = area.AddComponent<VerticalLayoutGroup>();
        v.childAlignment = TextAnchor::UpperCenter;
        v.spacing = 14.f;
    });
    Button& close =
        StyledButton(list, "Close", "Close", RectSpec::At(kBottom, {0.f, 20.f}, {260.f, 84.f}),
                     pal::kCoral, 40.f);
    // The list is captured as a handle and resolved at the press, so a list that no longer exists
    // is simply ignored.
    close.onClick.AddPersistentListener(list.weak_from_this(),
                                        [l = engine::Handle<GameObject>(&list)] {
                                            if (auto* g = l.get()) g->SetActive(false);
                                        });
    // Only asks the TaskManager to show the list; without one the press does nothing.
    open.onClick.AddPersistentListener(root.weak_from_this(), [] {
        if (auto tm = TaskManager::instance) tm->ShowTaskList();
    });
    list.SetActive(false);
    // Picking a task wants the pointer, and the tutorial's hint steps aside meanwhile.
    ui.FreePointerWhileShown(list);
    // The HUD gets the panel to show or hide and, separately, the area the rows belong in, so rows
    // don't end up among the header and Close button.
    hud->TaskList = engine::Handle<GameObject>(&list);
    hud->TaskContentArea = engine::Handle<GameObject>(&area);
}

// The text starts empty and is reached later through the panel's InstructionArea. OK leads on to
// the HUD popup.
void BuildInstructionPanel(UIManager& ui, const PopupParts& p) {
    Text& text = Label(*p.content, "InstructionText", "", RectSpec::Fill(), kBodySize, pal::kInk,
                       TextAnchor::MiddleCenter);
    Button& ok = RowButton(p, "OK", "OK", pal::kGreen);
    OpensPopup(ok, Popups::HUD);
    p.root->world().Construct([&] {
        auto& panel = p.root->AddComponent<LevelInstruction>();
        panel.Ok = engine::Handle<Button>(&ok);
        panel.InstructionArea = engine::Handle<Text>(&text);
        // Stored as a plain engine::Component, so code that needs LevelInstruction itself has to
        // get from this handle to the concrete type.
        ui.InstructionPanelReferance = engine::Handle<engine::Component>(&panel);
    });
}

// Stacks message, reward pills, double button and saved coins in the content area, with the three
// navigation buttons in the popup's row. Nothing is paid while building; RewardCounter does that
// when it is enabled.
void BuildLevelCompletePanel(UIManager& ui, const PopupParts& p) {
    auto& w = p.root->world();
    Label(*p.content, "Message", "Great job! Your store is thriving.",
          RectSpec::At(kTop, {0.f, 0.f}, {980.f, 80.f}), kBodySize, pal::kInk);
    GameObject& reward =
        Element(*p.content, "Reward", RectSpec::At(kTop, {0.f, -100.f}, {1000.f, 170.f}));
    // Returns the amount's label rather than the box, as the label is what changes. Its left inset
    // of 140 clears the badge, which ends at 14 + 110 = 124.
    auto pill = [&](const char* name, const char* badge, engine::Color color, float x) -> Text& {
        GameObject& box =
            RoundPanel(reward, name, RectSpec::At(kTop, {x, 0.f}, {420.f, 150.f}), pal::kSun, 40.f);
        Button& b = StyledButton(box, "Badge", badge,
                                 RectSpec::At(kLeft, {14.f, 0.f}, {110.f, 110.f}), color, 60.f);
        b.interactable = false;
        b.transition = Transition::None;
        return BoldLabel(box, std::string(name) + "Text", "0",
                         RectSpec::Fill(140.f, 0.f, 20.f, 0.f), 72.f, pal::kInk,
                         TextAnchor::MiddleLeft);
    };
    // Boxes of 420 centred at -230 and 230 leave a gap of 40 between them and take 880 of the 1000
    // available.
    Text& coins = pill("Coin", "$", pal::kGreen, -230.f);
    Text& gems = pill("Gem", "G", pal::kPurple, 230.f);
    // The saved record's coins, counting up as they come in.
    GameObject& saved =
        RoundPanel(*p.content, "Coins", RectSpec::At(kBottom, {0.f, 10.f}, {420.f, 80.f}),
                   pal::kPanelSoft, 40.f);
    Label(saved, "Caption", "Coins", RectSpec::Fill(30.f, 0.f, 220.f, 0.f), 36.f, pal::kInk,
          TextAnchor::MiddleLeft);
    Text& savedText = BoldLabel(saved, "CoinsText", "0", RectSpec::Fill(200.f, 0.f, 30.f, 0.f),
                                40.f, pal::kInk, TextAnchor::MiddleRight);
    // The saved coins below reach up to 10 + 80 = 90, so this button starts 10 above them.
    Button& twice =
        StyledButton(*p.content, "DoubleReward", "2x Reward (Ad)",
                     RectSpec::At(kBottom, {0.f, 100.f}, {460.f, 96.f}), pal::kPurple, 42.f);
    w.Construct([&] {
        auto& counter = reward.AddComponent<RewardCounter>();
        counter.CoinRewardText = engine::Handle<Text>(&coins);
        counter.GemRewardText = engine::Handle<Text>(&gems);
        // The label was built directly inside its pill, so its parent is the whole pill, badge
        // included.
        counter.Coin = engine::Handle<GameObject>(coins.gameObject().parent());
        counter.Gem = engine::Handle<GameObject>(gems.gameObject().parent());
        counter.DoubleButton = engine::Handle<GameObject>(&twice.gameObject());
        // Bound to the counter created just above, which hides this same button through
        // DoubleButton once the doubling is granted.
        twice.onClick.AddPersistentListener(&counter, &RewardCounter::DoubleRewardShow);
        saved.AddComponent<CoinCounter>().CoinsText = engine::Handle<Text>(&savedText);
    });
    RowButton(p, "MainMenu", "Home", pal::kCoral)
        .onClick.AddPersistentListener(&ui, &UIManager::LoadMainMenu);
    RowButton(p, "Restart", "Restart", pal::kBlue)
        .onClick.AddPersistentListener(&ui, &UIManager::RestartLevel);
    RowButton(p, "NextLevel", "Next", pal::kGreen)
        .onClick.AddPersistentListener(&ui, &UIManager::LoadNextLevel);
}

// One button carries two listeners: the first tells DailyCheck about the claim, the second pays
// the money. Both are needed, as neither does the other's part.
void BuildDailyGift(GameObject& menu) {
    auto& w = menu.world();
    Button& gift = StyledButton(
        menu, "DailyGift", "Free Gift: $100",
        RectSpec::At(kTopRight, {-36.f, -(kTopBarHeight + 150.f)}, {420.f, 110.f}), pal::kSun, 42.f);
    w.Construct([&] {
        auto& check = menu.AddComponent<DailyCheck>();
        check.Object = engine::Handle<GameObject>(&gift.gameObject());
        gift.onClick.AddPersistentListener(&check, &DailyCheck::GetDailyReward);
    });
    gift.onClick.AddPersistentListener(menu.weak_from_this(), [] {
        // The amount is also written out in the button's caption, so the two have to be changed
        // together.
        if (auto wallet = EconomySystemManager::instance) wallet->EarnCoin(100);
    });
    // Shown by the check when it is unclaimed.
    gift.gameObject().SetActive(false);
}

// The function given here runs when a row is made from the template, not at registration, and
// builds into the root it receives.
void RegisterLevelScreenTemplates(engine::Resources& resources) {
    resources.RegisterTemplate(kTaskRowTemplate, [](GameObject& root) {
        auto& w = root.world();
        w.Construct([&] {
            // The root needs its size before the card is added, since the card fills whatever
            // rectangle its parent has.
            RectSpec::Centered({700.f, 170.f}).ApplyTo(root.AddComponent<RectTransform>());
        });
        GameObject& card = RoundPanel(root, "Card", RectSpec::Fill(), pal::kPanelSoft, 28.f);
        // The right inset of 190 leaves room for a button reaching 16 + 170 = 186 in. In height
        // the title starts at 114, just where the description ends.
        Text& title = BoldLabel(card, "Title", "", RectSpec::Fill(20.f, 114.f, 190.f, 8.f), 36.f,
                                pal::kInk, TextAnchor::MiddleLeft);
        // Room for three lines of a long mission.
        Text& body = Label(card, "Description", "", RectSpec::Fill(20.f, 6.f, 190.f, 56.f), 30.f,
                           pal::kInk, TextAnchor::MiddleLeft);
        Button& start =
            StyledButton(card, "StartTask", "Start",
                         RectSpec::At(kRight, {-16.f, 0.f}, {170.f, 84.f}), pal::kGreen, 36.f);
        // Shares its rectangle with Start, so only one of the two should be visible at a time; a
        // new row begins with Start.
        Button& reward =
            StyledButton(card, "GetReward", "Reward",
                         RectSpec::At(kRight, {-16.f, 0.f}, {170.f, 84.f}), pal::kSun, 34.f);
        reward.gameObject().SetActive(false);
        w.Construct([&] {
            // The row's component gets both labels and both buttons, so code that fills a row
            // needn't search for them by name.
            auto& row = root.AddComponent<TaskListData>();
            row.Title = engine::Handle<Text>(&title);
            row.Description = engine::Handle<Text>(&body);
            row.StartTask = engine::Handle<Button>(&start);
            row.GetReward = engine::Handle<Button>(&reward);
        });
    });
}

}  // namespace game::content
