// The level-requirement popup on the booted main menu: levels that need nothing, or only owned
// items, start at once; otherwise the missing items are listed and the buy button leads to the
// main store.
#include "core/Constant.h"
#include "core/GameManager.h"
#include "economy/EconomySystemManager.h"
#include "economy/LevelRequirements.h"
#include "spine_fixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

using namespace game;
using spine_test::Advance;

namespace {

struct Requirements : ::testing::Test, spine_test::BootedGame {
    UIManager& ui() { return *UIManager::instance; }
    EconomySystemManager& wallet() { return *EconomySystemManager::instance; }
    LevelRequirements& check() {
        return *eng->world().FindObjectsOfType<LevelRequirements>(true).at(0);
    }
    bool Shown(Popups p) {
        for (auto& e : ui()._Popups)
            if (e.Type == p) return e.Popup && e.Popup->activeInHierarchy();
        return false;
    }
    // The popup as the menus open it, for `level` of the story mode.
    void Open(int level) {
        GameManager::instance->CurrentMode = Modes::Story;
        Constant::CurrentSelectedLevel = level;
        ui().LoadNextLevel();
        Advance(*eng, 0.05f);  // destroyed cards go at the end of the frame
    }
    std::vector<std::string> Cards() {
        std::vector<std::string> names;
        for (const auto& c : check().ItemPanelArea->children())
            if (c->activeSelf()) names.push_back(c->name());
        return names;
    }
    void Own(const std::string& id) {
        ItemCost c;
        c.ID = id;
        wallet().playerBoughtItems.StoreItem.push_back(c);
        // Saved, as a purchase is: the store screens reload the owned items when they open.
        wallet().EncodeInventoryToJson();
    }
    void SetNeeds(int level, std::vector<std::string> ids) {
        wallet().Economy->LevelsStoreRequrmentItems.at(static_cast<size_t>(level)).RequriedItems =
            std::move(ids);
    }
};

}  // namespace

TEST_F(Requirements, ALevelNeedingNothingOrOnlyOwnedItemsStartsAtOnce) {
    SetNeeds(2, {"Shelf"});
    Own("Shelf");
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        Open(level);
        EXPECT_FALSE(Shown(Popups::LevelRequirment));
        EXPECT_TRUE(GameManager::instance->isLoading);
        Advance(*eng, 5.2f);
        EXPECT_EQ(eng->world().activeSceneIndex(), 1);
        GameManager::instance->LoadMainMenu(Menus::MainMenu);
        Advance(*eng, 5.2f);
    }
}

TEST_F(Requirements, OnlyTheMissingItemsAreListedAndTheBuyButtonOpensTheStore) {
    SetNeeds(3, {"Shelf", "Fridge"});
    Own("Shelf");
    Open(3);
    Open(3);  // shown twice: still one card per missing item
    EXPECT_TRUE(Shown(Popups::LevelRequirment));
    EXPECT_FALSE(GameManager::instance->isLoading);
    EXPECT_EQ(Cards(), std::vector<std::string>{"Fridge"});
    auto* card = check().ItemPanelArea->Find("Fridge");
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->Find("Price")->activeSelf());
    EXPECT_FALSE(card->Find("CoinIcon")->activeSelf());

    check().BuyTheseItems->onClick.Invoke();
    EXPECT_EQ(ui()._currentMenu.Type, Menus::MainStore);
    EXPECT_EQ(ui().LastMenu, Menus::PlayerSelection);
    EXPECT_FALSE(Shown(Popups::LevelRequirment));
    // Back returns to the player selection once.
    ui().BackButtonClick();
    EXPECT_EQ(ui()._currentMenu.Type, Menus::PlayerSelection);
    EXPECT_EQ(ui().LastMenu, Menus::None);

    // Bought in the store, the level starts on the next check.
    Own("Fridge");
    Open(3);
    EXPECT_FALSE(Shown(Popups::LevelRequirment));
    EXPECT_TRUE(GameManager::instance->isLoading);
}
