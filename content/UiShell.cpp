/*
 * Builds the canvas that carries the game's menus, popups, top bar, message box and loading
 * screen, and registers the item card template. BuildUiShell runs the builders in a fixed order,
 * because later siblings are drawn over earlier ones. The menu and popup builders pass their roots
 * through Shell into UIManager's _Menus and _Popups, and buttons then open a screen by its enum
 * value instead of by pointer. Roots are built active and switched off by a loop once their list
 * is filled. The UiShell result carries plain pointers to the labels and objects made here, so it
 * is only good while the canvas lives.
 */
#include "tasks/StoreDayContent.h"
#include "tasks/StoreDay.h"
#include "economy/DailyStreak.h"
#include "economy/EconomySystemManager.h"
#include "content/UiShell.h"
#include "content/StaffContent.h"

#include "tasks/ProfileScreens.h"
#include "tasks/LevelScreens.h"
#include "ui/SettingsPopup.h"
#include "inventory/BagScreens.h"
#include "economy/ShopScreen.h"
#include "inventory/CharacterStoreScreen.h"
#include "ordering/OrderingContent.h"
#include "art/UiStyle.h"
#include "content/Scenes.h"
#include "core/PausesTime.h"
#include "core/Utilities.h"
#include "economy/LevelRequirements.h"
#include "ui/BannerSafeArea.h"
#include "ui/ButtonListener.h"
#include "ui/LevelSelection.h"
#include "ui/LoadingMenu.h"
#include "ui/MessageBox.h"
#include "ui/ModeSelection.h"
#include "ui/UIManager.h"

#include <array>

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
namespace pal = palette;

namespace {

// Everything the builders share while the shell is put together.
struct Shell {
    // References only: a Shell is a short-lived helper on BuildUiShell's stack. Never capture it
    // in a button's listener, which runs long after the Shell is gone; listeners here capture
    // components, handles or plain values instead.
    engine::World& world;
    UIManager& ui;
    GameObject& menus;
    // Parent for popup roots. While the menus are built it refers to the menus element, since the
    // popups element does not exist yet; BuildUiShell makes a second Shell for the popups.
    GameObject& popups;

    // Only adds to the list and leaves the active state alone. A menu must be registered before
    // the loop in BuildUiShell that leaves just the main menu showing, otherwise it stays active
    // over the others.
    void AddMenu(GameObject& root, Menus type) {
        ui._Menus.push_back({root.name(), engine::Handle<GameObject>(&root), type});
    }
    void AddPopup(GameObject& root, Popups type) {
        ui._Popups.push_back({root.name(), engine::Handle<GameObject>(&root), type});
    }
    // T is deduced from the member pointer, and C++ gives that the class which declares the
    // method, so an inherited method yields the base class. The cast turns the manager into a
    // pointer of that same class. It is not checked at run time, so T must be a class the manager
    // object really has.
    template <class T>
    void On(Button& b, void (T::*fn)()) {
        b.onClick.AddPersistentListener(static_cast<T*>(&ui), fn);
    }
    // Looks for a child named exactly "Back" that has a Button. If either is missing nothing is
    // wired and nothing is reported, so renaming that child in a screen's builder quietly breaks
    // its back key.
    void Back(GameObject& menu) {
        if (auto* back = menu.Find("Back"))
            if (auto* b = back->GetComponent<Button>()) On(*b, &UIManager::BackButtonClick);
    }
    // A Close button: tapping it closes every popup.
    void Closes(Button& b) {
        world.Construct([&] { b.gameObject().AddComponent<CloseOnClick>(); });
    }
};

// A stack of centred children. The builders give each child just a size, as RectSpec::Centered({w,
// h}), and leave the spacing to the layout group, so the heights plus the gaps have to fit into
// rect.
GameObject& Column(GameObject& parent, std::string name, const RectSpec& rect, float spacing) {
    GameObject& go = Element(parent, std::move(name), rect);
    go.world().Construct([&] {
        auto& v = go.AddComponent<VerticalLayoutGroup>();
        v.childAlignment = TextAnchor::MiddleCenter;
        v.spacing = spacing;
    });
    return go;
}

GameObject& Row(GameObject& parent, std::string name, const RectSpec& rect, float spacing) {
    GameObject& go = Element(parent, std::move(name), rect);
    go.world().Construct([&] {
        auto& h = go.AddComponent<HorizontalLayoutGroup>();
        h.childAlignment = TextAnchor::MiddleCenter;
        h.spacing = spacing;
    });
    return go;
}

// A body text filling the popup's content area from the top.
Text& Body(GameObject& parent, std::string text, float top = 0.f, float height = 120.f) {
    // y grows upward from the anchor, so top is negated: 20 puts the label 20 units below the
    // content's top edge. The height is fixed and does not grow with the text; a longer message
    // needs a larger height argument.
    return Label(parent, "Message", std::move(text),
                 RectSpec::At(kTop, {0.f, -top}, {980.f, height}), kBodySize, pal::kInk,
                 TextAnchor::MiddleCenter);
}

// ---------------------------------------------------------------- top bar

GameObject& Pill(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 pos, float width,
                 std::string badge, engine::Color badgeColor, std::string labelName,
                 std::string text, Text*& label) {
    // The corner radius of 43 is half the height of 86, which makes the ends fully round. Change
    // the two together.
    GameObject& pill = RoundPanel(parent, std::move(name), RectSpec::At(anchor, pos, {width, 86.f}),
                                  pal::kPanel, 43.f);
    float textLeft = 28.f;
    const bool hasBadge = !badge.empty();  // the badge's text is moved into its key below
    if (hasBadge) {
        Button& b = StyledButton(pill, "Badge", std::move(badge),
                                 RectSpec::At(kLeft, {8.f, 0.f}, {70.f, 70.f}), badgeColor, 40.f);
        // The badge is a button used only as a coloured disc: it takes no taps, and with no
        // transition the disabled state does not tint it.
        b.interactable = false;
        b.transition = Transition::None;
        // The badge covers 8 to 78 from the left edge, so starting the text at 92 leaves a gap of
        // 14. On the other side the "+" key also takes 78, and the text stops at 84.
        textLeft = 92.f;
    }
    // A pill with a badge has the "+" key on its right (BuildTopBar): the amount stops short
    // of it.
    label = &BoldLabel(pill, std::move(labelName), std::move(text),
                       RectSpec::Fill(textLeft, 0.f, hasBadge ? 84.f : 24.f, 0.f), 42.f, pal::kInk,
                       hasBadge ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
    return pill;
}

// The pills are placed by hand, so a change of one width moves its neighbours. Measured inward
// from the right edge: Settings 24 to 264, Gems 284 to 614, Cash 640 to 970, coin 988 to 1052.
// From the left: the shop level 36 to 436, the day 466 to 726. The texts given here are starting
// values; the labels go out through the UiShell for later updates.
GameObject& BuildTopBar(GameObject& canvas, UiShell& out) {
    GameObject& bar = Panel(canvas, "TopBar", RectSpec::TopStrip(kTopBarHeight), pal::kSkyDeep);
    Pill(bar, "ShopLevel", kLeft, {36.f, 0.f}, 400.f, "", pal::kOrange, "ShopLevelText",
         "Shop Level : 1", out.shopLevelText);
    Pill(bar, "Day", kLeft, {466.f, 0.f}, 260.f, "", pal::kOrange, "DayCountText", "Day : 1",
         out.dayCountText);
    GameObject& cash = Pill(bar, "Cash", kRight, {-640.f, 0.f}, 330.f, "$", pal::kGreen,
                            "MoneyText", "$0", out.moneyText);
    GameObject& gems = Pill(bar, "Gems", kRight, {-284.f, 0.f}, 330.f, "G", pal::kPurple,
                            "GemText", "0", out.gemText);
    // "+": watch an ad for cash or gems (the wallet asks first).
    for (GameObject* pill : {&cash, &gems}) {
        Button& more = StyledButton(*pill, "WatchAndEarn", "+",
                                    RectSpec::At(kRight, {-8.f, 0.f}, {70.f, 70.f}), pal::kSun, 48.f);
        // Worked out while building and captured by value, because the loop variable is gone by
        // the time the key is tapped.
        const bool gem = pill == &gems;
        // The wallet is looked up at the tap and not captured, so it need not exist yet when the
        // shell is built. With no wallet the tap does nothing.
        more.onClick.AddPersistentListener(pill->weak_from_this(), [gem] {
            if (auto* wallet = EconomySystemManager::instance.get())
                gem ? wallet->WatchAndEarnGem() : wallet->WatchAndEarn();
        });
    }
    GameObject& coin = RoundPanel(
        bar, "CoinEffect", RectSpec::At(kRight, {-988.f, 0.f}, {64.f, 64.f}), pal::kSun, 32.f);
    // It pops up while a balance counts up and goes again by itself.
    canvas.world().Construct([&] {
        auto& hide = coin.AddComponent<DestroyAfter>();
        hide.Delay = 1.2f;
        // The coin must be hidden and not destroyed, because out.coinEffect keeps pointing at this
        // same object.
        hide.HideOnly = true;
    });
    coin.SetActive(false);
    out.coinEffect = &coin;
    Button& settings =
        StyledButton(bar, "Settings", "Settings", RectSpec::At(kRight, {-24.f, 0.f}, {240.f, 86.f}),
                     pal::kOrange, 40.f);
    OpensPopup(settings, Popups::Settings);
    return bar;
}

// ---------------------------------------------------------------- menus

void BuildMainMenu(Shell& s) {
    GameObject& root = MenuScreen(s.menus, "MainMenu", "", false);
    BoldLabel(root, "Logo", "Supermarket",
              RectSpec::At(kTop, {0.f, -(kTopBarHeight + 6.f)}, {1400.f, 124.f}), 110.f,
              pal::kWhite);
    // Sits right under the logo, which starts 6 below the bar and is 124 high: 6 + 124 = 130, so
    // 132 leaves a gap of 2. Move both when the logo's size changes.
    Label(root, "Tagline", "Run the friendliest store in town!",
          RectSpec::At(kTop, {0.f, -(kTopBarHeight + 132.f)}, {1400.f, 56.f}), 44.f, pal::kWhite);

    GameObject& card =
        RoundPanel(root, "Card", RectSpec::Centered({760.f, 470.f}, {0.f, -76.f}), pal::kPanel);
    GameObject& col = Column(card, "Buttons", RectSpec::Fill(24.f), 16.f);
    Button& play =
        StyledButton(col, "Play", "Play", RectSpec::Centered({640.f, 112.f}), pal::kGreen, 64.f);
    OpensMenu(play, Menus::ModeSelection);
    Button& shop =
        StyledButton(col, "Shop", "Shop", RectSpec::Centered({640.f, 88.f}), pal::kOrange);
    OpensMenu(shop, Menus::MainStore);
    Button& missions =
        StyledButton(col, "Missions", "Missions", RectSpec::Centered({640.f, 88.f}), pal::kBlue);
    OpensMenu(missions, Menus::MissionSelection);
    Button& daily = StyledButton(col, "DailyRewards", "Daily Rewards",
                                 RectSpec::Centered({640.f, 88.f}), pal::kSun);
    OpensMenu(daily, Menus::DaiyRewards);

    // Above the bottom banner's place.
    GameObject& links =
        Row(root, "Links", RectSpec::At(kBottom, {0.f, 24.f}, {1920.f, 100.f}), 30.f);
    s.On(StyledButton(links, "RateUs", "Rate Us", RectSpec::Centered({300.f, 84.f}), pal::kPurple,
                      40.f),
         &UIManagerExtra::OpenRateUs);
    s.On(StyledButton(links, "MoreGames", "More Games", RectSpec::Centered({300.f, 84.f}),
                      pal::kPurple, 40.f),
         &UIManagerExtra::OpenMoreGames);
    s.On(StyledButton(links, "Privacy", "Privacy", RectSpec::Centered({300.f, 84.f}), pal::kPurple,
                      40.f),
         &UIManagerExtra::OpenPrivacy);
    BuildDailyGift(root);
    BuildConsentForm(root);
    // Last: the profile comes up over everything else on the menu.
    BuildProfileScreens(root);
    // Joins the links row and not root, so the profile screens remain root's last children. The
    // four keys need 4 x 300 + 3 x 30 = 1290 of the row's 1920 units.
    OpensPopup(StyledButton(links, "LuckyWheel", "Lucky Wheel", RectSpec::Centered({300.f, 84.f}),
                            pal::kSun, 40.f),
               Popups::Rewards);
    s.AddMenu(root, Menus::MainMenu);
}

// Makes one card per mode with a lock button laid over it. While the lock is active it covers the
// whole card, so a tap reaches OnLockButtonClick; with the lock hidden the card itself selects the
// mode and opens the player selection.
void BuildModeSelection(Shell& s) {
    GameObject& root = MenuScreen(s.menus, "ModeSelection", "Select Mode");
    s.Back(root);
    ModeSelection* screen = nullptr;
    // screen is filled in by the lambda and used straight after, here and in the other builders
    // with this pattern. It depends on Construct running the lambda before it returns.
    s.world.Construct([&] { screen = &root.AddComponent<ModeSelection>(); });
    GameObject& row = Row(root, "Modes", RectSpec::Centered({1700.f, 540.f}, {0.f, -80.f}), 60.f);
    struct ModeCard {
        const char* name;
        const char* caption;
        engine::Color color;
    };
    // The order is part of the logic: a card's index plus 1 is the mode number handed to
    // ModeSelection, so Sniper at index 1 becomes mode 2. Add new modes at the end.
    const std::array<ModeCard, 3> cards{{{"Story", "Story Mode", pal::kGreen},
                                         {"Sniper", "Sniper Mode", pal::kOrange},
                                         {"Tank", "Tank Mode", pal::kPurple}}};
    for (size_t i = 0; i < cards.size(); ++i) {
        Button& card = StyledButton(row, cards[i].name, cards[i].caption,
                                    RectSpec::Centered({480.f, 520.f}), cards[i].color, 56.f);
        const int32_t mode = static_cast<int32_t>(i) + 1;  // Story, Sniper, Tank
        // SelectModeOn is added before OpensMenu, so choosing the mode stands ahead of the screen
        // change in the card's listeners. Keep that order, as the next screen follows from the
        // choice.
        card.onClick.AddPersistentListener(screen->weak_from_this(),
                                           [screen, mode] { screen->SelectModeOn(mode); });
        OpensMenu(card, Menus::PlayerSelection);
        Button& lock =
            StyledButton(card.gameObject(), "Lock", "", RectSpec::Fill(), pal::kLock, 52.f);
        lock.onClick.AddPersistentListener(screen->weak_from_this(),
                                           [screen, mode] { screen->OnLockButtonClick(mode); });
        BoldLabel(lock.gameObject(), "Caption", "Locked",
                  RectSpec::At(kBottom, {0.f, 40.f}, {440.f, 80.f}), 48.f, pal::kWhite);
        // The story mode is unlocked from the first run.
        if (i == 0) lock.gameObject().SetActive(false);
        // Story's lock is added too, although it is hidden, so that the list stays in step with
        // the modes: the lock of mode m is at index m - 1.
        screen->UnlockModeButtons.push_back(engine::Handle<Button>(&lock));
    }
    s.AddMenu(root, Menus::ModeSelection);
}

void BuildPlayerSelection(Shell& s) {
    GameObject& root = BuildCharacterStoreScreen(s.menus, s.ui);
    s.Back(root);
    s.AddMenu(root, Menus::PlayerSelection);
}

void BuildLevelSelection(Shell& s) {
    GameObject& root = MenuScreen(s.menus, "LevelSelection", "Select Level");
    s.Back(root);
    BuildLevelButtons(root);
    s.AddMenu(root, Menus::LevelSelection);
}

void BuildMissionSelection(Shell& s) {
    GameObject& root = MenuScreen(s.menus, "MissionSelection", "Missions");
    s.Back(root);
    GameObject& panel =
        RoundPanel(root, "List", RectSpec::Centered({1400.f, 700.f}, {0.f, -140.f}), pal::kPanel);
    GameObject& col = Column(panel, "Missions", RectSpec::Fill(40.f), 20.f);
    // The story's levels: the open ones start there, the next shows the unlock ad, as on the
    // level selection.
    LevelSelection* levels = nullptr;
    // Both components sit on the same root and are added before the rows, because each row's
    // listeners and the AllLevels list need levels.
    s.world.Construct([&] {
        root.AddComponent<StoryMissions>();
        levels = &root.AddComponent<LevelSelection>();
    });
    // i counts from 1, as OnLevelButtonClick and the caption expect, while LevelName takes an
    // index from 0. AllLevels is filled in the same order, so mission i is at index i - 1. The
    // column has 700 - 2 x 40 = 620 units of height; five rows take 5 x 104 + 4 x 20 = 600, and a
    // sixth would not fit.
    for (int i = 1; i <= kLevelsPerMode; ++i) {
        Button& entry = StyledButton(col, "Mission" + std::to_string(i),
                                     std::to_string(i) + ". " + LevelName(Modes::Story, i - 1),
                                     RectSpec::Centered({1300.f, 104.f}), pal::kGreen, 44.f);
        // Done before Lock and Ad are added, so the search cannot come up with one of their texts
        // instead of the caption.
        if (auto* t = entry.gameObject().GetComponentInChildren<Text>(true)) {
            t->alignment = TextAnchor::MiddleLeft;
            t->gameObject().GetComponent<RectTransform>()->Stretch(40.f, 0.f, 40.f, 0.f);
        }
        entry.onClick.AddPersistentListener(levels->weak_from_this(),
                                            [levels, i] { levels->OnLevelButtonClick(i); });
        // Added before the ad key, which is therefore drawn on top of it. The "Locked" text stops
        // 220 from the right, clear of the ad key, which reaches 24 + 150 = 174.
        GameObject& lock =
            RoundPanel(entry.gameObject(), "Lock", RectSpec::Fill(), pal::kLock, 28.f);
        BoldLabel(lock, "Text", "Locked", RectSpec::Fill(40.f, 0.f, 220.f, 0.f), 40.f, pal::kWhite,
                  TextAnchor::MiddleRight);
        Button& ad =
            StyledButton(entry.gameObject(), "Ad", "AD",
                         RectSpec::At(kRight, {-24.f, 0.f}, {150.f, 76.f}), pal::kSun, 40.f);
        // No level number is passed, unlike for the entry itself, so LevelSelection has to know by
        // itself which level the ad is for.
        ad.onClick.AddPersistentListener(levels, &LevelSelection::OnLockButtonClick);
        ad.gameObject().SetActive(false);
        levels->AllLevels.emplace_back(&entry.gameObject());
    }
    s.AddMenu(root, Menus::MissionSelection);
}

void BuildMainStore(Shell& s) {
    GameObject& root = BuildShopScreen(s.menus);
    s.Back(root);
    s.AddMenu(root, Menus::MainStore);
}

void BuildDailyRewards(Shell& s) {
    GameObject& root = MenuScreen(s.menus, "DaiyRewards", "Daily Rewards");
    s.Back(root);
    // Room for the seven cards: 7 x 226 + 6 x 24 = 1726 of 1800 units. Widening a card by more
    // than about 10 units overflows the row.
    GameObject& row = Row(root, "Days", RectSpec::Centered({1800.f, 340.f}, {0.f, 0.f}), 24.f);
    DailyStreak* streak = nullptr;
    s.world.Construct([&] { streak = &root.AddComponent<DailyStreak>(); });
    for (int d = 1; d <= 7; ++d) {
        GameObject& card =
            RoundPanel(row, "Day" + std::to_string(d), RectSpec::Centered({226.f, 320.f}),
                       d == 7 ? pal::kSun : pal::kPanel, 28.f);
        // Kept in day order, so day d is at index d - 1. Only the card's own background image is
        // stored.
        streak->Days.emplace_back(card.GetComponent<Image>());
        BoldLabel(card, "Text", "Day " + std::to_string(d),
                  RectSpec::At(kTop, {0.f, -24.f}, {210.f, 70.f}), 42.f, pal::kInk);
        Button& coin = StyledButton(card, "Reward", d == 7 ? "G" : "$",
                                    RectSpec::Centered({120.f, 120.f}, {0.f, -30.f}),
                                    d == 7 ? pal::kPurple : pal::kGreen, 60.f);
        coin.interactable = false;
        coin.transition = Transition::None;
    }
    Button& claim = StyledButton(root, "Claim", "Claim",
                                 RectSpec::At(kBottom, {0.f, 80.f}, {420.f, 120.f}), pal::kGreen, 56.f);
    // The click holds a handle and not the raw pointer, so a tap after the component is gone does
    // nothing.
    const engine::Handle<DailyStreak> ref(streak);
    claim.onClick.AddPersistentListener(root.weak_from_this(), [ref] {
        if (DailyStreak* d = ref.get()) d->Claim();
    });
    streak->ClaimText = engine::Handle<Text>(claim.gameObject().GetComponentInChildren<Text>());
    BuildCrossPromotion(root);
    s.AddMenu(root, Menus::DaiyRewards);
}

// ---------------------------------------------------------------- popups

void BuildPopups(Shell& s) {
    {
        // Wide enough for its four keys in one row.
        auto p = PopupScreen(s.popups, "Pause", "Paused", {1500.f, 640.f}, pal::kBlue);
        Body(*p.content, "Take a break - your store will wait for you.", 20.f);
        // The view during play is itself registered as a popup, so going back to the game means
        // opening HUD. The Continue keys and the Store popup's Close key work the same way.
        OpensPopup(RowButton(p, "Resume", "Resume", pal::kGreen, 250.f), Popups::HUD);
        s.On(RowButton(p, "Restart", "Restart", pal::kBlue, 250.f), &UIManager::RestartLevel);
        OpensPopup(RowButton(p, "Settings", "Settings", pal::kOrange, 250.f), Popups::Settings);
        s.On(RowButton(p, "MainMenu", "Main Menu", pal::kCoral, 250.f), &UIManager::LoadMainMenu);
        p.root->AddComponent<PausesTime>();
        s.AddPopup(*p.root, Popups::Pause);
    }
    {
        // Opened from the pause popup, the settings keep the store paused.
        GameObject& settings = BuildSettingsPopup(s.popups);
        // The top bar opens this same popup too, also from the main menu where no store is
        // running, which is why the pause is limited to the store.
        settings.AddComponent<PausesTime>().InStoreOnly = true;
        s.AddPopup(settings, Popups::Settings);
    }
    {
        auto p =
            PopupScreen(s.popups, "LevelComplete", "Level Complete!", {1240.f, 780.f}, pal::kGreen);
        BuildLevelCompletePanel(s.ui, p);
        s.AddPopup(*p.root, Popups::LevelComplete);
    }
    {
        auto p = PopupScreen(s.popups, "LevelFail", "Level Failed", {1160.f, 640.f}, pal::kCoral);
        Body(*p.content, "Don't give up - try it once more!", 20.f);
        s.On(RowButton(p, "MainMenu", "Main Menu", pal::kCoral), &UIManager::LoadMainMenu);
        s.On(RowButton(p, "Restart", "Restart", pal::kGreen), &UIManager::RestartLevel);
        s.AddPopup(*p.root, Popups::LevelFail);
    }
    s.AddPopup(BuildRewardWheelPopup(s.popups, s.ui), Popups::Rewards);
    {
        auto p = PopupScreen(s.popups, "Inapp", "Special Offers", {1160.f, 700.f}, pal::kPurple);
        GameObject& offer =
            RoundPanel(*p.content, "RemoveAdsOffer", RectSpec::Fill(), pal::kPanelSoft, 28.f);
        BoldLabel(offer, "Text", "Play without ads", RectSpec::Fill(), 56.f, pal::kInk);
        RowButton(p, "RemoveAds", "Remove Ads", pal::kGreen, 360.f);
        s.Closes(RowButton(p, "Close", "Close", pal::kCoral));
        s.AddPopup(*p.root, Popups::Inapp);
    }
    {
        // The in-play overlay: small buttons at the edges, nothing in the middle of the view.
        GameObject& root = Element(s.popups, "HUD", RectSpec::Fill());
        OpensPopup(
            StyledButton(root, "Pause", "II", RectSpec::At(kTopLeft, {36.f, -36.f}, {130.f, 120.f}),
                         pal::kBlue, 56.f),
            Popups::Pause);
        OpensPopup(StyledButton(root, "Inventory", "Inventory",
                                RectSpec::At(kTopRight, {-36.f, -36.f}, {280.f, 110.f}),
                                pal::kOrange, 40.f),
                   Popups::Inventory);
        // No key for the Store popup here: it has nothing to offer in a store yet (the shop
        // is on the main menu).
        BuildStoreHud(s.ui, root);
        BuildDayBoard(s.ui, root);
        BuildPriceTagEditor(s.ui, root);
        s.AddPopup(root, Popups::HUD);
    }
    {
        auto p = PopupScreen(s.popups, "Instruction", "Mission", {1160.f, 640.f}, pal::kBlue);
        BuildInstructionPanel(s.ui, p);
        s.AddPopup(*p.root, Popups::Instruction);
    }
    {
        auto p = PopupScreen(s.popups, "Store", "Store", {1500.f, 860.f}, pal::kGreen);
        Element(*p.content, "ItemsArea", RectSpec::Fill());
        // Never blank, should anything open it: where the store's things are bought.
        Body(*p.content, "Fittings and decorations are sold in the Shop on the main menu.", 20.f);
        OpensPopup(RowButton(p, "Close", "Close", pal::kCoral), Popups::HUD);
        s.AddPopup(*p.root, Popups::Store);
    }
    s.AddPopup(BuildInventoryPopup(s.popups), Popups::Inventory);
    s.AddPopup(BuildBagPopup(s.popups), Popups::Bag);
    {
        auto p = PopupScreen(s.popups, "MissionComplete", "Mission Complete!", {1160.f, 640.f},
                             pal::kGreen);
        Body(*p.content, "Well done! On to the next task.", 20.f);
        OpensPopup(RowButton(p, "Continue", "Continue", pal::kGreen), Popups::HUD);
        s.AddPopup(*p.root, Popups::MissionComplete);
    }
    {
        auto p = PopupScreen(s.popups, "LevelRequirment", "Level Requirements", {1400.f, 820.f},
                             pal::kOrange);
        Body(*p.content, "You need these items to start this level.", 0.f, 90.f);
        // Fill takes left, bottom, right and top margins. The top margin of 110 clears the 90 high
        // message above and leaves a gap of 20.
        GameObject& area =
            Row(*p.content, "ItemPanelArea", RectSpec::Fill(0.f, 0.f, 0.f, 110.f), 30.f);
        s.Closes(RowButton(p, "Close", "Close", pal::kCoral));
        Button& buy = RowButton(p, "BuyTheseItems", "Buy These Items", pal::kGreen, 420.f);
        s.world.Construct([&] {
            auto& check = p.root->AddComponent<LevelRequirements>();
            // A template key and not an object: RegisterUiTemplates registers the card under this
            // same name, so the two have to agree.
            check.StoreItemPrefab = kStoreItemCard;
            check.ItemPanelArea = engine::Handle<GameObject>(&area);
            check.BuyTheseItems = engine::Handle<Button>(&buy);
        });
        s.AddPopup(*p.root, Popups::LevelRequirment);
    }
    {
        auto p =
            PopupScreen(s.popups, "RoundComplete", "Round Complete!", {1160.f, 640.f}, pal::kGreen);
        Body(*p.content, "Nicely done!", 20.f);
        OpensPopup(RowButton(p, "Continue", "Continue", pal::kGreen), Popups::HUD);
        s.AddPopup(*p.root, Popups::RoundComplete);
    }
    {
        auto p = PopupScreen(s.popups, "RoundFail", "Round Failed", {1160.f, 640.f}, pal::kCoral);
        Body(*p.content, "So close! Try the round again.", 20.f);
        s.On(RowButton(p, "MainMenu", "Main Menu", pal::kCoral), &UIManager::LoadMainMenu);
        s.On(RowButton(p, "Restart", "Restart", pal::kGreen), &UIManager::RestartLevel);
        s.AddPopup(*p.root, Popups::RoundFail);
    }
    // Runs after the popups above are in the list and hides them all, HUD included. A popup
    // registered later is not covered and must set its own active state.
    for (auto& p : s.ui._Popups)
        if (auto* go = p.Popup.get()) go->SetActive(false);
}

// ---------------------------------------------------------------- message box, loading screen

// Above the counter's keypad and drawer (21), below the ads' own overlays.
constexpr int kMessageSortingOrder = 25;

GameObject& BuildMessageBox(Shell& s, GameObject& canvas) {
    GameObject& root = Panel(canvas, "MessageBox", RectSpec::Fill(), pal::kShade);
    GameObject& panel = RoundPanel(root, "Panel", RectSpec::Centered({1100.f, 620.f}), pal::kPanel);
    // The bottom margin of 190 keeps the text 20 units above the 170 high strip of buttons.
    Text& text = Label(panel, "MessageArea", "", RectSpec::Fill(70.f, 190.f, 70.f, 60.f), 52.f,
                       pal::kInk, TextAnchor::MiddleCenter);
    GameObject& row = Row(panel, "Buttons", RectSpec::BottomStrip(170.f), 40.f);
    Button& yes = StyledButton(row, "Yes", "Yes", RectSpec::Centered({280.f, 112.f}), pal::kGreen);
    Button& no = StyledButton(row, "No", "No", RectSpec::Centered({280.f, 112.f}), pal::kCoral);
    Button& close =
        StyledButton(row, "Close", "Close", RectSpec::Centered({280.f, 112.f}), pal::kBlue);
    // One box serves both questions and plain notices, so all three buttons are built and handed
    // to MessageBox. No and Close share one handler; only Yes has its own.
    MessageBox* box = nullptr;
    s.world.Construct([&] {
        box = &root.AddComponent<MessageBox>();
        box->MessageArea = engine::Handle<Text>(&text);
        box->Yes = engine::Handle<GameObject>(&yes.gameObject());
        box->No = engine::Handle<GameObject>(&no.gameObject());
        box->Close = engine::Handle<GameObject>(&close.gameObject());
    });
    yes.onClick.AddPersistentListener(box, &MessageBox::ActionButtonYes);
    no.onClick.AddPersistentListener(box, &MessageBox::ActionButtonOK_Close);
    close.onClick.AddPersistentListener(box, &MessageBox::ActionButtonOK_Close);
    // Its own layer over the store's screens (the counter's keypad and cash drawer stand above
    // the shell): what it says to them is never hidden behind them.
    auto& layer = root.AddComponent<engine::ui::Canvas>();
    // A nested canvas takes its parent's order, 10 here, unless it overrides it. Without this flag
    // the order set below would have no effect.
    layer.overrideSorting = true;
    layer.sortingOrder = kMessageSortingOrder;
    root.SetActive(false);
    return root;
}

GameObject& BuildLoadingScreen(Shell& s, GameObject& canvas) {
    GameObject& root = Panel(canvas, "LoadingScreen", RectSpec::Fill(), pal::kSkyDeep);
    BoldLabel(root, "Title", "Loading...", RectSpec::Centered({1200.f, 160.f}, {0.f, 120.f}), 110.f,
              pal::kWhite);
    Label(root, "Tip", "Tip: full shelves make happy customers!",
          RectSpec::Centered({1400.f, 80.f}, {0.f, -10.f}), 46.f, pal::kWhite);
    GameObject& track = RoundPanel(root, "Track", RectSpec::Centered({1200.f, 64.f}, {0.f, -150.f}),
                                   pal::kPanel, 32.f);
    // Inset by 8 inside the track, so its corner radius is 32 - 8 = 24 and the two curves stay
    // parallel. The image keeps its full size and progress shows only through fillAmount, from 0
    // for empty to 1 for full.
    Image& bar = MakeImage(track, "LoadingBar", RectSpec::Fill(8.f), nullptr, pal::kGreen);
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.f;
    bar.cornerRadius = 24.f;
    s.world.Construct(
        [&] { root.AddComponent<LoadingMenu>().loadingBar = engine::Handle<Image>(&bar); });
    root.SetActive(false);
    return root;
}

}  // namespace

void RegisterUiTemplates(engine::Resources& resources) {
    RegisterShopTemplates(resources);
    // An item card of the shop's form: name, picture on a background, price with its coin or
    // gem icon, and the ad badge.
    resources.RegisterTemplate(kStoreItemCard, [](GameObject& root) {
        root.world().Construct([&] {
            // The root gets its RectTransform first, because the children below are laid out
            // against its 260 x 300 area.
            RectSpec::Centered({260.f, 300.f}).ApplyTo(root.AddComponent<RectTransform>());
        });
        // Leaves 70 units free at the bottom for the name label, which is 64 high.
        GameObject& bg = RoundPanel(root, "BG", RectSpec::Fill(0.f, 70.f, 0.f, 0.f),
                                    pal::kSkyDeep.WithAlpha(0.25f), 28.f);
        MakeImage(bg, "Image", RectSpec::Fill(24.f), nullptr, pal::kWhite);
        BoldLabel(root, "name", "", RectSpec::At(kBottom, {0.f, 0.f}, {260.f, 64.f}), 36.f,
                  pal::kInk);
        Label(root, "Price", "", RectSpec::At(kTopRight, {-12.f, -12.f}, {120.f, 48.f}), 32.f,
              pal::kInk);
        BoldLabel(root, "Ad", "AD", RectSpec::At(kTopLeft, {12.f, -12.f}, {70.f, 48.f}), 30.f,
                  pal::kCoral);
        // Both icons have the same place, so whoever fills a card should show just one. The price
        // covers 12 to 132 from the right edge, and the icon starts at 140, a gap of 8.
        MakeImage(root, "GemIcon", RectSpec::At(kTopRight, {-140.f, -16.f}, {40.f, 40.f}), nullptr,
                  pal::kPurple);
        MakeImage(root, "CoinIcon", RectSpec::At(kTopRight, {-140.f, -16.f}, {40.f, 40.f}), nullptr,
                  pal::kGreen);
    });
}

UiShell BuildUiShell(engine::World& world) {
    UiShell out;
    world.Construct([&] {
        GameObject& canvas = MakeCanvas(world, "GameUI", 10);
        UIManager& ui = canvas.AddComponent<UIManager>();
        ui.gameUiCanvas = engine::Handle<Canvas>(canvas.GetComponent<Canvas>());
        GameObject& menus = Element(canvas, "Menus", RectSpec::Fill());
        // menus is passed twice because the popups element is made only after the top bar, which
        // puts it above the bar in drawing order. This Shell must not be used to build popups.
        Shell s{world, ui, menus, menus};

        // An empty screen for "no menu", so that the back button knows when no menu is up
        // (during play) and only plays its tap.
        GameObject& none = Element(menus, "None", RectSpec::Fill());
        s.AddMenu(none, Menus::None);
        BuildMainMenu(s);
        BuildModeSelection(s);
        BuildPlayerSelection(s);
        BuildLevelSelection(s);
        BuildMissionSelection(s);
        BuildMainStore(s);
        BuildDailyRewards(s);
        // Waits until the menus are all registered, then leaves only the main menu active. None is
        // switched off here as well.
        for (auto& m : ui._Menus)
            if (auto* go = m.Menu.get()) go->SetActive(m.Type == Menus::MainMenu);

        GameObject& bar = BuildTopBar(canvas, out);
        GameObject& popups = Element(canvas, "Popups", RectSpec::Fill());
        Shell ps{world, ui, menus, popups};
        BuildPopups(ps);
        // Comes after BuildPopups and its hiding loop, so what is built here is not switched off
        // by that loop.
        BuildOrderScreens(ui, popups);
        BuildComputerApps(ui);
        GameObject& message = BuildMessageBox(ps, canvas);
        GameObject& loading = BuildLoadingScreen(ps, canvas);

        // The screens keep clear of the ad banner while it shows; the banner sits on a bar of
        // its own across the strip.
        GameObject& strip = Panel(canvas, "BannerStrip", RectSpec::BottomStrip(0.f), pal::kInk);
        strip.SetActive(false);
        auto& safe = canvas.AddComponent<BannerSafeArea>();
        // Only the two containers are listed, so each menu and popup inside them is covered
        // without being named. The top bar is left out, as it stands at the other edge of the
        // screen.
        safe.Areas = {engine::Handle<GameObject>(&menus), engine::Handle<GameObject>(&popups)};
        safe.Strip = engine::Handle<GameObject>(&strip);
        ui.TopBar = engine::Handle<GameObject>(&bar);
        ui.Message = engine::Handle<GameObject>(&message);
        ui.LoadingScreen = engine::Handle<GameObject>(&loading);
        out.manager = &ui;
        out.canvas = &canvas;
    });
    return out;
}

}  // namespace game::content
