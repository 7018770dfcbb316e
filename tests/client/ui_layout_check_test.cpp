// Every screen of the game at the supported sizes, with and without the ad banner: buttons on
// the screen, clear of the banner and of everything drawn over them, texts readable and apart.
// Headless: the game's UI model as the renderer would get it, texts measured with its font.
#include "LayoutCheck.h"

#include "../game/spine_fixture.h"
#include "ads/AdsManager.h"
#include "core/GamePlayManager.h"
#include "economy/StoreUIManager.h"
#include "platform/engine/ui/UiEvents.h"
#include "platform/services/AdNetwork.h"
#include "market/MarketManager.h"
#include "player/PlayerContent.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using game::Menus;
using game::Popups;
using game::UIManager;

struct Size {
    int w, h;
};
// All three have the same 16:9 shape, so they vary the scale of the screens and not their
// proportions.
constexpr Size kSizes[] = {{640, 360}, {1280, 720}, {1920, 1080}};

// The name goes into the fault texts. The function runs again for each size and banner state, so
// it must bring its screen up from whatever the round before left behind.
struct Screen {
    std::string name;
    std::function<void(engine::Engine&)> show;
};

// A test fills its list of screens, sets reset if they leave things open, then calls CheckAll and
// Report in that order. CheckAll only gathers layout faults; it is Report that fails the test for
// them, in one message.
class LayoutCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string err;
        font = engine::gfx::Font::LoadDefault(err);
        // Without a font no text can be measured, so the test is skipped here and its body does
        // not run.
        if (!font) GTEST_SKIP() << "no DejaVu font: " << err;
        auto* events = engine::ui::EventSystem::Of(*g.eng);
        // The game lays its texts out with the same font that CheckAll later hands to the check,
        // so both work from the same sizes. The callback holds a plain pointer, and the fixture
        // keeps the font alive during the test.
        events->SetTextMeasurer([f = font.get()](std::string_view text, float size, float wrap) {
            return engine::gfx::MeasureText(*f, text, size, wrap);
        });
        Advance(3.f);  // the banner has loaded and shows
    }
    void Advance(float s) { spine_test::Advance(*g.eng, s); }
    UIManager& ui() { return *UIManager::instance; }
    engine::services::AdNetwork& ads() { return *engine::services::AdNetwork::Of(*g.eng); }
    std::string bannerUnit() { return game::AdsManager::instance->bannerAdUnitId(); }

    void Banner(bool on) {
        if (on)
            ads().ShowBanner(bannerUnit());
        else
            ads().HideBanner(bannerUnit());
        // A short step lets the change reach the views before anyone looks for the banner.
        Advance(0.05f);
    }
    // Gives the area the banner covers now, or nothing when its view does not exist or is not
    // active. The view is looked up under the ad network's canvas by the name of its ad unit.
    std::optional<engine::ui::ScreenRect> BannerRect() {
        auto* canvas =
            g.eng->world().FindPath(std::string("/") + engine::services::AdNetwork::kViewsName);
        auto* view = canvas ? canvas->Find(bannerUnit()) : nullptr;
        if (!view || !view->activeInHierarchy()) return std::nullopt;
        return view->GetComponent<engine::ui::RectTransform>()->screenRect();
    }

    // Shows each screen at each size, banner shown and hidden, and collects what is wrong.
    void CheckAll(const std::vector<Screen>& screens) {
        // Each screen goes through six rounds, three sizes with the banner and three without. The
        // order inside a round matters: size and banner first, then the reset, then the screen, so
        // that it is laid out under the conditions it is checked for.
        for (const Screen& s : screens)
            for (bool banner : {true, false})
                for (Size size : kSizes) {
                    g.eng->screen().width = size.w;
                    g.eng->screen().height = size.h;
                    Banner(banner);
                    if (reset) reset(*g.eng);
                    s.show(*g.eng);
                    Advance(0.05f);
                    // What comes up on its own for a while (an interstitial, the loading
                    // panel some screens show) is not part of the screen.
                    if (ads().showingFullscreen()) ads().FinishShowing(false);
                    // Closed after the screen has had a step to open it, and followed by another
                    // step, so that the panel is gone before the layout is read.
                    ui().LoadLoadingScreen(false);
                    Advance(0.05f);
                    const auto rect = BannerRect();
                    // Guards the meaning of the round: without it a banner that failed to show
                    // would let the screen pass as clear of it. A failure leaves CheckAll at once,
                    // but the calling test still goes on to Report.
                    ASSERT_EQ(rect.has_value(), banner) << s.name;
                    const auto found = layout_check::Check(g.eng->world(), *font,
                                                           {float(size.w), float(size.h)}, rect);
                    // Finding no buttons would usually mean that the screen never came up, and an
                    // empty screen has no faults to show. The bag is the one screen allowed to
                    // have none.
                    EXPECT_TRUE(found.buttons > 0 || s.name == "bag")
                        << s.name << ": nothing to press";
                    // Each fault carries its round, for example "shop at 640x360 with banner: "
                    // and then the finding.
                    for (const auto& f : found.faults)
                        faults.push_back(s.name + " at " + std::to_string(size.w) + "x" +
                                         std::to_string(size.h) + (banner ? " with banner" : "") +
                                         ": " + f);
                }
    }
    void Report() {
        // Sorting comes first because unique drops only equal neighbours. The texts hold screen,
        // size and banner state, so what is dropped is the same finding made twice under the same
        // conditions.
        std::sort(faults.begin(), faults.end());
        faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
    }

    spine_test::BootedGame g;
    std::function<void(engine::Engine&)> reset;  // puts the screens back before each one
    std::unique_ptr<engine::gfx::Font> font;
    std::vector<std::string> faults;
};

// Closes the popup before changing the menu, so that one left by the screen before does not cover
// this one.
Screen Menu(const char* name, Menus m) {
    return {name, [m](engine::Engine&) {
                UIManager::instance->LoadPopup(Popups::None);
                UIManager::instance->LoadMenu(m);
            }};
}
// Leaves the menu alone, so the popup is checked over whichever menu the screens before it left
// open.
Screen Popup(const char* name, Popups p) {
    return {name, [p](engine::Engine&) { UIManager::instance->LoadPopup(p); }};
}
// The character store opened at one of its outfit tabs (the longest names are there).
Screen OutfitTab(const char* name, int tab) {
    // The world may hold several stores; the tab is opened only on those marked as the player's.
    return {name, [tab](engine::Engine& e) {
                UIManager::instance->LoadPopup(Popups::None);
                UIManager::instance->LoadMenu(Menus::PlayerSelection);
                for (auto* s : e.world().FindObjectsOfType<game::StoreUIManager>())
                    if (s->PlayerStore) s->OpenTab(tab);
            }};
}
// A button of the shown screen, tapped as a player would.
void Press(engine::Engine& eng, const std::string& path) {
    // A path that leads to no object, or to one without a button, is passed over quietly. The
    // paths in the lists below therefore have to follow the names in the scene.
    if (auto* go = eng.world().FindPath(path))
        if (auto* b = go->GetComponent<engine::ui::Button>()) b->Press();
}

TEST_F(LayoutCheck, MenusAndTheirPopups) {
    ui().LoadMenu(Menus::MainMenu);
    // The profile and its rank panel are opened by button presses and not through LoadPopup, so
    // closing the popup would not hide them; they are switched off by path.
    reset = [](engine::Engine& e) {
        for (const char* p : {"/GameUI/Menus/MainMenu/PlayerProfile",
                              "/GameUI/Menus/MainMenu/PlayerProfile/RankPanel"})
            if (auto* go = e.world().FindPath(p)) go->SetActive(false);
        UIManager::instance->LoadPopup(Popups::None);
    };
    std::vector<Screen> screens{
        Menu("main menu", Menus::MainMenu),
        Menu("mode selection", Menus::ModeSelection),
        Menu("character store", Menus::PlayerSelection),
        OutfitTab("character store's shoes", 3),
        OutfitTab("character store's glasses", 4),
        Menu("level selection", Menus::LevelSelection),
        Menu("missions", Menus::MissionSelection),
        Menu("shop", Menus::MainStore),
        Menu("daily rewards", Menus::DaiyRewards),
        {"daily rewards with the racing banner",
         [](engine::Engine& e) {
             UIManager::instance->LoadPopup(Popups::None);
             UIManager::instance->LoadMenu(Menus::DaiyRewards);
             // The menu gets a moment to come up before the button on its panel is pressed.
             spine_test::Advance(e, 0.05f);
             // Closing the racing game's panel brings up its banner over the screen.
             Press(e, "/GameUI/Menus/DaiyRewards/CrossPromotion/InterstitalCp/Card/Close");
         }},
        {"profile",
         [](engine::Engine& e) {
             UIManager::instance->LoadMenu(Menus::MainMenu);
             Press(e, "/GameUI/Menus/MainMenu/Profile");
         }},
        {"ranks",
         [](engine::Engine& e) {
             UIManager::instance->LoadMenu(Menus::MainMenu);
             Press(e, "/GameUI/Menus/MainMenu/Profile");
             // The Ranks button sits inside the profile that the first press opens, so the profile
             // gets a step in between.
             spine_test::Advance(e, 0.05f);
             Press(e, "/GameUI/Menus/MainMenu/PlayerProfile/Panel/Buttons/Ranks");
         }},
        {"settings",
         [](engine::Engine& e) {
             UIManager::instance->LoadMenu(Menus::MainMenu);
             UIManager::instance->LoadPopup(Popups::Settings);
             spine_test::Advance(e, 2.1f);  // past its loading screen
         }},
        Popup("reward wheel", Popups::Rewards),
        {"reward wheel's win",
         [](engine::Engine& e) {
             UIManager::instance->LoadPopup(Popups::Rewards);
             Press(e, "/GameUI/Popups/Rewards/Panel/Content/Side/Spin");
             // Gives the wheel time to finish after Spin, so that the check sees the win and not
             // the turning wheel.
             spine_test::Advance(e, 4.5f);
         }},
        Popup("offers", Popups::Inapp),
        {"level requirements",
         [](engine::Engine& e) {
             UIManager::instance->LoadPopup(Popups::LevelRequirment);
             // The requirements are filled in by calling the component's method by name through
             // the type registry, with 3 as its argument. Each lookup is tested before the next
             // one uses it.
             if (auto* p = e.world().FindPath("/GameUI/Popups/LevelRequirment"))
                 if (auto* c = p->GetComponentByName("LevelRequirements"))
                     if (auto* op = e.types().Find("LevelRequirements", "CheckRequriments")) {
                         std::string err;
                         op->call(*c, {engine::Json(3)}, err);
                     }
         }},
    };
    CheckAll(screens);
    Report();
}

TEST_F(LayoutCheck, TheStoreAndItsPopups) {
    // These popups belong to a running level, so the first story level is started and given a
    // second to settle before any of them is shown.
    ASSERT_TRUE(spine_test::PlayLevel(*g.eng, game::Modes::Story, 0));
    Advance(1.f);
    reset = [](engine::Engine& e) {
        if (auto* m = UIManager::instance->Message.get()) m->SetActive(false);
        if (auto* list = e.world().FindPath("/GameUI/Popups/HUD/TaskList")) list->SetActive(false);
        // A good taken for the screen before is let go of.
        if (auto* drop = e.world().FindPath("/Player/PlayerControls/DropButton");
            drop && drop->activeInHierarchy()) {
            // The drop button is pressed only while it is showing, and the step after it lets the
            // drop happen before the next screen is set up.
            drop->GetComponent<engine::ui::Button>()->Press();
            spine_test::Advance(e, 0.1f);
        }
    };
    std::vector<Screen> screens{
        Popup("instruction", Popups::Instruction),
        Popup("HUD", Popups::HUD),
        {"HUD with its task list",
         [](engine::Engine& e) {
             UIManager::instance->LoadPopup(Popups::HUD);
             Press(e, "/GameUI/Popups/HUD/TaskManagerUI/Tasks");
         }},
        {"HUD with a good in hand",
         [](engine::Engine& e) {
             UIManager::instance->LoadPopup(Popups::HUD);
             engine::GameObject* good = nullptr;
             // Takes the first item that is active in the scene; once one is found the test on
             // good keeps the later ones from replacing it.
             for (auto& h : game::MarketManager::instance->CurrentShopItems)
                 if (auto* item = h.get(); item && !good && item->gameObject().activeInHierarchy())
                     good = &item->gameObject();
             std::string err;
             // The player has to stand near the good and face it before Action can pick it up. If
             // either step fails, the function stops here with just the HUD showing.
             if (!good || !game::GoTo(e, *good, err) ||
                 !game::LookAt(e, good->transform().position(), err))
                 return;
             // Held for one short step and then released, as a tap would be. The longer wait
             // afterwards gives the good time to reach the hand.
             e.input().SetButton("Action", true);
             spine_test::Advance(e, 0.05f);
             e.input().SetButton("Action", false);
             spine_test::Advance(e, 0.6f);
             for (const char* key : {"ActionButton", "PlaceButton", "DropButton", "TalkButton"})
                 if (auto* b = e.world().FindPath(std::string("/Player/PlayerControls/") + key))
                     b->SetActive(true);  // all at once: the most the corner ever holds
         }},
        Popup("pause", Popups::Pause),
        Popup("store popup", Popups::Store),
        Popup("inventory", Popups::Inventory),
        Popup("bag", Popups::Bag),
        Popup("order screen", Popups::OrderScreen),
        Popup("computer", Popups::Computer),
        Popup("level complete", Popups::LevelComplete),
        Popup("level failed", Popups::LevelFail),
        Popup("mission complete", Popups::MissionComplete),
        Popup("round complete", Popups::RoundComplete),
        Popup("round failed", Popups::RoundFail),
        {"question over the store",
         [](engine::Engine&) {
             // The HUD is loaded first so that the question is laid out over it, as it would be
             // during play.
             UIManager::instance->LoadPopup(Popups::HUD);
             game::AskInMessageBox("Do You want To Buy this buy watching Ad ?", {});
         }},
    };
    CheckAll(screens);
    Report();
}

}  // namespace
