// The shop screens and the character store on the booted main menu: the saved choices per tab
// (each screen under its own key, repaired to the tab count), the details panel's rows, the
// outfit groups on a model, the preview's camera and turntable.
#include "inventory/CharacterModels.h"
#include "economy/EconomySystemManager.h"
#include "economy/StoreUIManager.h"
#include "ads/AdsManager.h"
#include "inventory/CharacterStore.h"
#include "platform/engine/Camera.h"
#include "platform/services/AdNetwork.h"
#include "platform/engine/ui/Ui.h"
#include "platform/scene/MeshRenderer.h"
#include "spine_fixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

using namespace game;
using spine_test::Advance;

namespace {

struct Shop : ::testing::Test {
    std::unique_ptr<engine::Engine> engine_;
    engine::Engine& eng() { return *engine_; }
    // A fresh install, or a device that already has the settings `before` writes.
    void Boot(const std::function<void(engine::SettingsStore&)>& before = {}) {
        if (engine_) engine_->Shutdown();
        engine_ = std::make_unique<engine::Engine>(spine_test::Config());
        engine_->settings().SetString("LocalAds.Fill", "nofill");
        if (before) before(engine_->settings());
        game::Boot(*engine_);
        Advance(*engine_, 0.1f);
    }
    void SetUp() override { Boot(); }
    void TearDown() override { engine_->Shutdown(); }

    StoreUIManager& Screen(bool character) {
        for (auto* s : eng().world().FindObjectsOfType<StoreUIManager>(true))
            if (s->PlayerStore == character) return *s;
        throw std::runtime_error("no screen");
    }
    void Show(Menus m) {
        UIManager::instance->LoadMenu(m);
        Advance(eng(), 0.05f);
    }
    std::vector<std::string> Saved(const char* key) {
        PurchasedItems p;
        engine::FromJsonText(eng().settings().GetString(key), p);
        std::vector<std::string> out;
        for (auto& s : p.PurchasedSave) out.push_back(s.tabName + ":" + s.savedItems.ID);
        return out;
    }
    engine::GameObject& Preview(const char* who) {
        return *eng().world().FindPath(std::string("/CharacterPreview/Turntable/") + who);
    }
    std::string ShirtTexture() {
        return eng().resources().Get<engine::Material>(content::kShirtMaterial)->mainTexture;
    }
};

const std::vector<std::string> kFirstOutfits{"Hair:HairShort",          "Shirts:ShirtWhite",
                                             "Pants:PantsBlue",         "Shoes:ShoesSneakers",
                                             "Accessories:GlassesNone", "Bags:BagNone"};

}  // namespace

TEST_F(Shop, SavedChoicesAreRepairedToOneEntryPerTabUnderEachScreensOwnKey) {
    struct Case {
        const char* what;
        const char* saved;  // under "PlayerSelection" before the boot; null: none
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"no choices yet: the first item of every tab", nullptr, kFirstOutfits},
        {"fewer tabs saved than there are: the rest get their first items",
         R"({"PurchasedSave":[{"tabName":"Hair","savedItems":{"ID":"HairCap"}}]})",
         {"Hair:HairCap", "Shirts:ShirtWhite", "Pants:PantsBlue", "Shoes:ShoesSneakers",
          "Accessories:GlassesNone", "Bags:BagNone"}},
        {"an old save with the main store's tabs at the front: matched by tab name",
         R"({"PurchasedSave":[{"tabName":"Equipment","savedItems":{"ID":"Shelf"}},
             {"tabName":"Shirts","savedItems":{"ID":"ShirtRed"}}]})",
         {"Hair:HairShort", "Shirts:ShirtRed", "Pants:PantsBlue", "Shoes:ShoesSneakers",
          "Accessories:GlassesNone", "Bags:BagNone"}},
        {"unreadable text: the first items", "{not json", kFirstOutfits},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boot([&](engine::SettingsStore& s) {
            if (c.saved) s.SetString("PlayerSelection", c.saved);
        });
        Show(Menus::PlayerSelection);
        EXPECT_EQ(Saved("PlayerSelection"), c.expected);
        EXPECT_EQ(Screen(true).SaveItemsArray.size(), c.expected.size());
        EXPECT_FALSE(eng().settings().HasKey(StoreUIManager::kStoreSelectionKey));
    }
    // The main store keeps its own.
    Show(Menus::MainStore);
    EXPECT_EQ(Saved(StoreUIManager::kStoreSelectionKey),
              (std::vector<std::string>{"Equipment:Shelf", "Upgrades:Basket", "Decor:Plant",
                                        "Seasonal:"}));
    EXPECT_EQ(Saved("PlayerSelection"), kFirstOutfits);
}

TEST_F(Shop, TheDetailsPanelFillsTheRowsItHasAndClearsTheRest) {
    Show(Menus::MainStore);
    ObjectDetails& d = *Screen(false)._objectDetails;
    ASSERT_EQ(d.ObjectStatsList.size(), 3u);
    auto stat = [](const char* n, int cur, int total) {
        ItemStats s;
        s.StatName = n;
        s.CurrentStats = cur;
        s.TotalStats = total;
        return s;
    };
    auto rows = [&] {
        std::vector<std::pair<std::string, float>> out;
        for (auto& r : d.ObjectStatsList)
            out.push_back({r.Name->text + "|" + r.Stats->text, r.Bar->fillAmount});
        return out;
    };
    using Rows = std::vector<std::pair<std::string, float>>;
    // More statistics than rows: the rows there are, nothing out of range.
    d.Init("Big", {}, {stat("A", 1, 4), stat("B", 2, 4), stat("C", 3, 4), stat("D", 4, 4)});
    EXPECT_TRUE(d.gameObject().activeSelf());
    EXPECT_EQ(d.ObjectName->text, "Big");
    EXPECT_EQ(rows(), (Rows{{"A|1 / 4", 0.25f}, {"B|2 / 4", 0.5f}, {"C|3 / 4", 0.75f}}));
    // Fewer: the rest are cleared; a total of 0 is an empty bar, not a division by zero.
    d.Init("Small", {}, {stat("Zero", 3, 0)});
    EXPECT_EQ(rows(), (Rows{{"Zero|3 / 0", 0.f}, {"|", 0.f}, {"|", 0.f}}));
    auto rowShown = [&](size_t i) {
        return d.ObjectStatsList[i].Name->gameObject().parent()->activeSelf();
    };
    EXPECT_TRUE(rowShown(0));
    EXPECT_FALSE(rowShown(1));
    EXPECT_FALSE(rowShown(2));
    // None: every row cleared.
    d.Init("None", {}, {});
    EXPECT_EQ(rows(), (Rows{{"|", 0.f}, {"|", 0.f}, {"|", 0.f}}));
}

TEST_F(Shop, BuyingWithoutTheMoneyIsRefusedEvenWithoutTheQuestion) {
    Show(Menus::MainStore);
    auto& s = Screen(false);
    ItemCost fridge;
    fridge.ID = "Fridge";
    fridge.Coin = 250;
    s.selectedItem = fridge;
    s.itemPrice = 250;
    s.BuyWithCoin();
    EXPECT_EQ(EconomySystemManager::instance->Coin_Change(), 10);
    EXPECT_TRUE(EconomySystemManager::instance->playerBoughtItems.StoreItem.empty());
    EXPECT_EQ(UIManager::instance->shownMessage(), "You dont have enough Coins");
}

TEST_F(Shop, OutfitGroupsFollowTheirTabsOnly) {
    auto& male = Preview("Male");
    auto& store = *male.GetComponent<CharacterStore>();
    auto active = [&](const char* path) { return male.Find(path)->activeSelf(); };

    store.ChangeTo("Hair", "HairCap");
    EXPECT_TRUE(active("Hair/HairCap"));
    EXPECT_FALSE(active("Hair/HairShort"));
    // An ID that no variant has leaves the group as it was, with one log line.
    store.ChangeTo("Hair", "HairPurple");
    EXPECT_TRUE(active("Hair/HairCap"));
    EXPECT_TRUE(eng().log().Contains("Hair has no variant HairPurple"));
    // Bags are never put on.
    store.ChangeTo("Bags", "BagBackpack");
    EXPECT_FALSE(active("Bags/BagBackpack"));
    // Textures go to the shared material, straight or copied from a variant's material.
    store.ChangeTo("Shirts", "ShirtStripes");
    EXPECT_EQ(ShirtTexture(), "Textures/ShirtStripes");
    store.ChangeTo("Pants", "PantsKhaki");
    EXPECT_EQ(eng().resources().Get<engine::Material>(content::kPantsMaterial)->mainTexture,
              "Textures/PantsKhaki");

    // Two groups of one tab are both applied.
    auto twin = store.bodyObjects[0];
    twin.gameObjectDetail = {twin.gameObjectDetail[0]};
    twin.gameObjectDetail[0].ID = "HairBun";
    twin.gameObjectDetail[0].objectReferance =
        engine::Handle<engine::GameObject>(male.Find("Shoes/ShoesRed"));
    store.bodyObjects.push_back(twin);
    store.ChangeTo("Hair", "HairBun");
    EXPECT_TRUE(active("Hair/HairBun"));
    EXPECT_TRUE(active("Shoes/ShoesRed"));
}

TEST_F(Shop, OnlyAPlayersModelPutsOnTheSavedChoices) {
    Boot([](engine::SettingsStore& s) {
        s.SetString("PlayerSelection",
                    R"({"PurchasedSave":[{"tabName":"Hair","savedItems":{"ID":"HairBun"}}]})");
    });
    Show(Menus::PlayerSelection);
    EXPECT_TRUE(Preview("Male").Find("Hair/HairBun")->activeSelf());
    auto& other =
        content::BuildCharacterModel(*eng().world().FindPath("/CharacterPreview"), false, false);
    other.SetActive(false);
    other.SetActive(true);
    EXPECT_FALSE(other.Find("Hair/HairBun")->activeSelf());
    EXPECT_TRUE(other.Find("Hair/HairShort")->activeSelf());
}

// A card names its item in words; the character store's cards name only the variant, the tab
// naming the kind.
TEST(ItemNames, AnIdReadsAsWords) {
    struct Case {
        const char* id;
        bool variantOnly;
        const char* shown;
    };
    const Case cases[] = {
        {"ShelfLights", false, "Shelf Lights"}, {"Plant", false, "Plant"},
        {"TVStand", false, "TV Stand"},         {"", false, ""},
        {"ShoesSneakers", true, "Sneakers"},    {"GlassesNone", true, "None"},
        {"Sunglasses", true, "Sunglasses"},     {"NeonSign", false, "Neon Sign"},
    };
    for (const auto& c : cases) EXPECT_EQ(ItemDisplayName(c.id, c.variantOnly), c.shown) << c.id;
}

// With the ad banner at the bottom, the preview's character keeps to the band above its strip:
// in the tabs that show the whole figure its feet stand clear of the banner, and the camera
// still glides to each tab's own place (the framing scales the stage, not the view).
TEST_F(Shop, ThePreviewCharacterStandsClearOfTheBanner) {
    Boot([](engine::SettingsStore& s) {
        s.SetString("LocalAds.Fill", "fill");
        s.SetFloat("LocalAds.Latency", 0.f);
    });
    eng().screen().width = 1280;
    eng().screen().height = 720;
    Advance(eng(), 3.f);
    Show(Menus::PlayerSelection);
    auto& s = Screen(true);
    auto* network = engine::services::AdNetwork::Of(eng());
    const auto banner = network->ViewRect(AdsManager::instance->bannerAdUnitId());
    ASSERT_TRUE(banner.has_value());
    auto* cam = engine::Camera::main(eng().world());
    ASSERT_NE(cam, nullptr);
    engine::GameObject* figure = nullptr;
    for (const auto& c : eng().world().FindPath("/CharacterPreview/Turntable")->children())
        if (c->activeSelf()) figure = c.get();
    ASSERT_NE(figure, nullptr);
    // Hair and accessories are close-ups of the head.
    for (int tab : {1, 2, 3, 5}) {
        s.OpenTab(tab);
        Advance(eng(), 0.4f);
        const auto& t = s.currentStoreTab[static_cast<size_t>(tab)];
        EXPECT_NEAR(glm::distance(cam->transform().position(), t.ItemCameraPosition), 0.f, 1e-3f)
            << t.TabName;
        // The lowest pixel of the figure: the bottom of every part drawn.
        float lowest = -1e9f;
        for (auto* part : figure->GetComponentsInChildren<engine::MeshRenderer>())
            if (part->gameObject().activeInHierarchy()) {
                const glm::vec3 bottom = part->offset - glm::vec3(0.f, 0.5f * part->scale.y, 0.f);
                const glm::vec3 at = part->gameObject().transform().TransformPoint(bottom);
                lowest = std::max(lowest, cam->WorldToScreenPoint(at).y);
            }
        EXPECT_LT(lowest, banner->y - 2.f) << t.TabName << ": the feet are behind the banner";
        const glm::vec3 middle = cam->WorldToScreenPoint(figure->transform().position());
        EXPECT_NEAR(middle.x, 640.f, 2.f) << t.TabName;
    }
    // Without the banner the stage stands as built.
    network->HideBanner(AdsManager::instance->bannerAdUnitId());
    Advance(eng(), 0.1f);
    auto* frame = eng().world().FindPath("/CharacterPreview")->GetComponent<PreviewFraming>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->scale, 1.f);
    EXPECT_FLOAT_EQ(frame->lift, 0.f);
}

TEST_F(Shop, TheCharacterStoreTriesOnGlidesTheCameraAndTurnsThePreview) {
    Show(Menus::PlayerSelection);
    auto& s = Screen(true);
    ASSERT_TRUE(s.PlayerStoreCamera);
    const auto& tabs = s.currentStoreTab;
    Advance(eng(), 0.3f);
    EXPECT_NEAR(
        glm::distance(s.PlayerStoreCamera->transform().localPosition, tabs[0].ItemCameraPosition),
        0.f, 1e-4f);
    s.OpenTab(1);
    Advance(eng(), 0.1f);
    EXPECT_GT(
        glm::distance(s.PlayerStoreCamera->transform().localPosition, tabs[1].ItemCameraPosition),
        0.01f);  // still gliding
    Advance(eng(), 0.15f);
    EXPECT_NEAR(
        glm::distance(s.PlayerStoreCamera->transform().localPosition, tabs[1].ItemCameraPosition),
        0.f, 1e-4f);

    // Trying on is not choosing: a tab opened again puts the choice back.
    s.TapItem("ShirtRed");
    EXPECT_EQ(ShirtTexture(), "Textures/ShirtRed");
    s.OpenTab(0);
    EXPECT_EQ(ShirtTexture(), "Textures/ShirtWhite");

    // The joystick turns the model; leaving the store puts it back.
    auto* turn = eng().world().FindObjectOfType<CharacterRotationInStore>();
    ASSERT_TRUE(turn && turn->joystick && turn->character);
    const float start = turn->character->transform().localEulerAngles().y;
    turn->joystick->input = {1.f, 0.f};
    Advance(eng(), 0.5f);
    EXPECT_GT(std::abs(turn->character->transform().localEulerAngles().y - start), 10.f);
    Show(Menus::MainMenu);
    EXPECT_NEAR(turn->character->transform().localEulerAngles().y, start, 1e-3f);
    EXPECT_EQ(turn->joystick->Horizontal(), 0.f);
}

TEST_F(Shop, ABoughtBagIsWornATriedOneIsNot) {
    Show(Menus::PlayerSelection);
    auto& s = Screen(true);
    auto worn = [&](const char* bag) { return Preview("Male").Find(bag)->activeSelf(); };
    EconomySystemManager::instance->Coin_Change(1000);
    s.OpenTab(5);
    s.TapItem("BagBackpack");
    EXPECT_FALSE(worn("Bags/BagBackpack"));  // trying on puts no bag on
    s.BuyWithCoin();
    EXPECT_EQ(Saved("PlayerSelection").back(), "Bags:BagBackpack");
    EXPECT_TRUE(worn("Bags/BagBackpack"));
    s.TapItem("BagTote");
    EXPECT_TRUE(worn("Bags/BagBackpack"));
    EXPECT_FALSE(worn("Bags/BagTote"));

    // The next start wears it too.
    const std::string saved = eng().settings().GetString("PlayerSelection");
    Boot([&](engine::SettingsStore& st) { st.SetString("PlayerSelection", saved); });
    Show(Menus::PlayerSelection);
    EXPECT_TRUE(worn("Bags/BagBackpack"));
}
