// The menu manager on the booted main menu: one menu and one popup at a time, the back button,
// the message box and its three actions, the bag popup's delayed return and the loading bar.
#include "core/GameManager.h"
#include "spine_fixture.h"
#include "platform/engine/ui/UiButton.h"
#include "ui/LoadingMenu.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

using namespace game;
using spine_test::Advance;

namespace {

// Drives the booted game's UIManager singleton through the calls its buttons make and then checks
// what is in view in the scene. The helpers scan the manager's authored menu and popup entries and
// count an object only when it is active in the hierarchy, so one under a hidden parent counts as
// not shown. Back button tests depend on LastMenu, which holds a value after the start and is
// spent by the first press. Delayed effects such as the bag's return or the loading bar are
// reached by moving the engine's time with Advance.
struct SpineMenus : ::testing::Test, spine_test::BootedGame {
    UIManager& ui() { return *UIManager::instance; }
    bool Shown(Menus m) {
        for (auto& e : ui()._Menus)
            if (e.Type == m) return e.Menu && e.Menu->activeInHierarchy();
        return false;
    }
    bool Shown(Popups p) {
        for (auto& e : ui()._Popups)
            if (e.Type == p) return e.Popup && e.Popup->activeInHierarchy();
        return false;
    }
    // An entry of type None is left out, so the count after LoadMenu(Menus::None) is 0 even if
    // that entry's object is active.
    int ShownMenus() {
        int n = 0;
        for (auto& e : ui()._Menus)
            n += e.Type != Menus::None && e.Menu && e.Menu->activeInHierarchy() ? 1 : 0;
        return n;
    }
    int ShownPopups() {
        int n = 0;
        for (auto& e : ui()._Popups) n += e.Popup && e.Popup->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // The count runs from the start of the game, so a test takes it first and compares the
    // difference.
    int Taps() { return eng->audio().CountOneShots("Tap_Sound"); }
    MessageBox& box() { return *ui().messageBox(); }
    // An empty handle counts as not shown, and it is tested first so that it is never
    // dereferenced.
    bool ButtonShown(const engine::Handle<engine::GameObject>& b) {
        return b && b->activeInHierarchy();
    }
};

}  // namespace

TEST_F(SpineMenus, EveryMenuAndPopupOfTheGameIsAuthoredOnce) {
    ASSERT_TRUE(UIManager::instance);
    for (int m = 0; m <= 7; ++m) {
        int n = 0;
        // Counting instead of searching makes a duplicate entry fail as well as a missing one, and
        // an entry without its object is not counted.
        for (auto& e : ui()._Menus) n += e.Type == static_cast<Menus>(m) && e.Menu ? 1 : 0;
        EXPECT_EQ(n, 1) << "menu " << m;
    }
    for (int p = 1; p <= 15; ++p) {
        int n = 0;
        for (auto& e : ui()._Popups) n += e.Type == static_cast<Popups>(p) && e.Popup ? 1 : 0;
        EXPECT_EQ(n, 1) << "popup " << p;
    }
    // The start screen: the main menu and the top bar, nothing over them, the screen kept awake.
    EXPECT_TRUE(Shown(Menus::MainMenu));
    EXPECT_EQ(ShownMenus(), 1);
    EXPECT_EQ(ShownPopups(), 0);
    EXPECT_TRUE(ui().TopBar->activeInHierarchy());
    EXPECT_FALSE(ui().shownMessage());
    EXPECT_FALSE(ui().LoadingScreen->activeInHierarchy());
    EXPECT_TRUE(eng->app().keepScreenAwake);
}

TEST_F(SpineMenus, FirstBackShowsTheMainMenuAgainTheSecondAsksToQuit) {
    int taps = Taps();
    ui().BackButtonClick();
    EXPECT_TRUE(Shown(Menus::MainMenu));
    EXPECT_FALSE(ui().shownMessage());
    // The press has used up LastMenu. With it still set, the next press would go to that menu
    // again and not reach the quit question.
    EXPECT_EQ(ui().LastMenu, Menus::None);

    ui().BackButtonClick();
    EXPECT_EQ(ui().shownMessage(), "Do you want to Quit ?");
    EXPECT_EQ(box().Type, MessageBoxType::Quit);
    EXPECT_TRUE(ButtonShown(box().Yes));
    EXPECT_TRUE(ButtonShown(box().No));
    EXPECT_FALSE(ButtonShown(box().Close));
    // Each press plays one tap, and opening the message box adds none of its own.
    EXPECT_EQ(Taps(), taps + 2);

    box().ActionButtonOK_Close();  // No: stay
    EXPECT_FALSE(eng->app().quitRequested());
    // One press is enough this time, because LastMenu is still None after the box was closed.
    ui().BackButtonClick();
    box().ActionButtonYes();
    EXPECT_TRUE(eng->app().quitRequested());
    EXPECT_FALSE(ui().shownMessage());
}

TEST_F(SpineMenus, TheDeviceBackKeyRunsTheBackButton) {
    // Press and release both arrive before the next frame runs, so the key must be noticed even
    // though it is already up when the frame looks at it.
    eng->input().SetButton("Escape", true);
    eng->input().SetButton("Escape", false);
    Advance(*eng, 2.f / 60.f);
    // The first key press only spent LastMenu, as a first BackButtonClick does; this one brings
    // the question.
    eng->input().SetButton("Escape", true);
    eng->input().SetButton("Escape", false);
    Advance(*eng, 2.f / 60.f);
    EXPECT_EQ(ui().shownMessage(), "Do you want to Quit ?");
}

TEST_F(SpineMenus, BackLeadsFromEachMenuToItsParent) {
    ui().BackButtonClick();  // spend the start's LastMenu
    const std::pair<Menus, Menus> cases[] = {
        {Menus::LevelSelection, Menus::PlayerSelection},
        {Menus::PlayerSelection, Menus::MainMenu},
        {Menus::MissionSelection, Menus::MainMenu},
        {Menus::ModeSelection, Menus::MainMenu},
        {Menus::MainStore, Menus::MainMenu},
        {Menus::DaiyRewards, Menus::MainMenu},
    };
    for (auto [from, to] : cases) {
        // Each row loads its own starting menu, so no row depends on where the one before it
        // ended.
        ui().LoadMenu(from);
        ui().LoadPopup(Popups::Pause);
        ui().BackButtonClick();
        EXPECT_TRUE(Shown(to)) << static_cast<int>(from);
        EXPECT_EQ(ShownMenus(), 1);
        EXPECT_TRUE(Shown(Popups::Pause));  // popups are not the back button's business
    }
    // With no menu in view there is no parent to go to: the press taps, but opens neither a menu
    // nor the quit question.
    ui().LoadMenu(Menus::None);
    int taps = Taps();
    ui().BackButtonClick();
    EXPECT_EQ(ShownMenus(), 0);
    EXPECT_FALSE(ui().shownMessage());
    EXPECT_EQ(Taps(), taps + 1);
}

TEST_F(SpineMenus, ASetLastMenuIsUsedOnceThenBackBehavesNormally) {
    ui().BackButtonClick();
    // LastMenu takes precedence over the menu's own parent. MainStore normally leads back to
    // MainMenu, but here the first press goes to PlayerSelection and only the second to MainMenu.
    ui().LastMenu = Menus::PlayerSelection;
    ui().LoadMenu(Menus::MainStore);
    ui().BackButtonClick();
    EXPECT_TRUE(Shown(Menus::PlayerSelection));
    ui().LoadMenu(Menus::MainStore);
    ui().BackButtonClick();
    EXPECT_TRUE(Shown(Menus::MainMenu));
}

TEST_F(SpineMenus, PopupsShowOneAtATimeAndNoneClosesThemAll) {
    ui().LoadPopup(Popups::Settings);
    ui().LoadPopup(Popups::HUD);
    EXPECT_TRUE(Shown(Popups::HUD));
    EXPECT_EQ(ShownPopups(), 1);
    // isPlaying follows the popup being replaced, not the one coming up: HUD loaded over Settings
    // gives false, and Pause loaded over HUD gives true.
    EXPECT_FALSE(GameManager::instance->isPlaying);
    ui().LoadPopup(Popups::Pause);  // shown while HUD was the current popup
    EXPECT_TRUE(GameManager::instance->isPlaying);
    ui().LoadPopup(Popups::None);
    EXPECT_EQ(ShownPopups(), 0);
    EXPECT_EQ(ui()._currentPopup.Type, Popups::Pause);  // the last one shown stays current
    ui().LoadPopup(Popups::HUD);
    EXPECT_TRUE(Shown(Popups::HUD));
}

TEST_F(SpineMenus, TheBagPopupReturnsToTheHudTwoSecondsAfterEachCall) {
    ui().ShowInventoryBagPopup();
    Advance(*eng, 1.f);
    ui().ShowInventoryBagPopup();
    Advance(*eng, 0.9f);
    EXPECT_TRUE(Shown(Popups::Bag));
    Advance(*eng, 0.2f);  // 2 s after the first call
    EXPECT_TRUE(Shown(Popups::HUD));
    // The bag is put back at 2.1 s with LoadPopup, which sets no return of its own within the next
    // second. The HUD seen at 3.1 s therefore comes from the second call, due at 3 s, so that call
    // neither replaced nor extended the first.
    ui().LoadPopup(Popups::Bag);
    Advance(*eng, 1.f);  // 2 s after the second call: the HUD again
    EXPECT_TRUE(Shown(Popups::HUD));
}

TEST_F(SpineMenus, TheMessageBoxRunsItsActionsAsItsTypeSays) {
    std::vector<std::string> ran;
    // The text is captured by value because the returned action outlives the parameter, while the
    // list is shared by reference so that all actions write to one record.
    auto note = [&](std::string s) { return [&ran, s] { ran.push_back(s); }; };
    // This listener stays for the whole test, so "girl" turns up in each later list where a
    // Message box is answered.
    box().GirlToggle.AddListener(note("girl"));

    // Only Quit and Message act on Yes; the other types just close.
    ui().DisplayMessageBox(MessageBoxType::Purchase, "Buy?", true, true, false, note("yes"));
    box().ActionButtonYes();
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(ui().shownMessage());

    ui().DisplayMessageBox(MessageBoxType::Message, "Sure?", true, true, false, note("yes"),
                           note("no"), note("close"));
    box().ActionButtonYes();
    // The toggle's listener comes after the Yes action here, but before the No and Close actions
    // below.
    EXPECT_EQ(ran, (std::vector<std::string>{"yes", "girl"}));

    // The No and the Close button act alike: the No action first, then the Close action.
    for (bool viaClose : {false, true}) {
        ran.clear();
        ui().DisplayMessageBox(MessageBoxType::Message, "Sure?", true, true, true, note("yes"),
                               note("no"), note("close"));
        auto& button = viaClose ? box().Close : box().No;
        // Pressing the Button component also checks that the button is wired to the box, which
        // calling the action directly would not.
        button->GetComponent<engine::ui::Button>()->Press();
        EXPECT_EQ(ran, (std::vector<std::string>{"girl", "no", "close"})) << viaClose;
        EXPECT_FALSE(ui().shownMessage());
    }

    // A second box replaces text, buttons and every action; the first ones never run.
    ran.clear();
    ui().DisplayMessageBox(MessageBoxType::Message, "First", true, true, false, note("old-yes"),
                           note("old-no"));
    // No actions are passed, so those of the first box must be cleared and not left in place.
    ui().DisplayMessageBox(MessageBoxType::Message, "Second", false, false, true);
    EXPECT_EQ(ui().shownMessage(), "Second");
    EXPECT_FALSE(ButtonShown(box().Yes));
    EXPECT_TRUE(ButtonShown(box().Close));
    box().ActionButtonOK_Close();
    EXPECT_EQ(ran, (std::vector<std::string>{"girl"}));

    // A Yes action may open the next box, which stays.
    ui().DisplayMessageBox(MessageBoxType::Message, "Buy?", true, true, false, [&] {
        ui().DisplayMessageBox(MessageBoxType::Message, "Not enough cash", false, false, true);
    });
    // The first box must not be closed after its action has run, or the message opened by that
    // action would vanish with it.
    box().ActionButtonYes();
    EXPECT_EQ(ui().shownMessage(), "Not enough cash");
}

TEST_F(SpineMenus, TheLoadingBarFillsInFiveSecondsEachTimeItIsShown) {
    auto* loading = ui().LoadingScreen->GetComponent<LoadingMenu>();
    ASSERT_TRUE(loading && loading->loadingBar);
    auto& bar = *loading->loadingBar;
    // The second round shows that the bar starts from zero again and does not stay full from the
    // first.
    for (int round = 0; round < 2; ++round) {
        ui().LoadLoadingScreen(true);
        EXPECT_FLOAT_EQ(bar.fillAmount, 0.f);
        Advance(*eng, 2.5f);
        // 2.5 of 5 seconds is half; the tolerance leaves room for the length of a frame.
        EXPECT_NEAR(bar.fillAmount, 0.5f, 0.01f);
        Advance(*eng, 2.5f);
        EXPECT_NEAR(bar.fillAmount, 1.f, 1e-4f);
        Advance(*eng, 3.f);
        // After 8 seconds an unlimited bar would stand at 1.6, so the fill has to stop at 1.
        EXPECT_FLOAT_EQ(bar.fillAmount, 1.f);
        ui().LoadLoadingScreen(false);
    }
}

TEST_F(SpineMenus, TheFakeLoadingScreenShowsForTwoSeconds) {
    ui().RunFakeLoadingScreen();
    EXPECT_TRUE(ui().LoadingScreen->activeInHierarchy());
    Advance(*eng, 1.9f);
    EXPECT_TRUE(ui().LoadingScreen->activeInHierarchy());
    Advance(*eng, 0.2f);
    EXPECT_FALSE(ui().LoadingScreen->activeInHierarchy());
}

TEST_F(SpineMenus, TheLinkButtonsOpenTheAdDataAddressesWithATap) {
    int taps = Taps();
    ui().OpenRateUs();
    ui().OpenMoreGames();
    ui().OpenPrivacy();
    ui().OpenLinks("https://example.com/help");
    ui().OpenLinks("file:///etc/passwd");  // refused: only web addresses open
    const auto& opened = eng->app().openedUrls();
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0],
              std::string(UIManagerExtra::kStoreDetailsAddress) + "com.example.supermarket");
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(opened[1].rfind("https://", 0), 0u);
    EXPECT_EQ(opened[2].rfind("https://", 0), 0u);
    EXPECT_EQ(opened[3], "https://example.com/help");
    // The refused link still taps, which makes five taps for four opened addresses.
    EXPECT_EQ(Taps(), taps + 5);
}
