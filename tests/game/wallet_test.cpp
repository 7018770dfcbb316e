// The wallet: balances in the settings store, the counting labels, earning and spending, the
// owned-items record and its own saved place, and which level-complete record pays a level.
#include "ads/AdsManager.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "economy/EconomySystemManager.h"
#include "platform/services/AdNetwork.h"
#include "ui/UIManager.h"
#include "wallet_fixture.h"

#include <gtest/gtest.h>

using namespace game;
using services_test::Game;

namespace {

// Dereferences the static instance without a check, so a test must construct its Game before the
// first call; every test here that uses the wallet does so.
EconomySystemManager& Wallet() {
    return *EconomySystemManager::instance;
}
// A missing label yields a readable placeholder, so a comparison fails with a message instead of
// dereferencing an empty handle.
std::string Label(const engine::Handle<engine::ui::Text>& t) {
    return t ? t->text : "<no label>";
}
// Stays an optional so that "no message box" differs from an empty text: comparing an empty
// optional with the expected string simply fails.
std::optional<std::string> Message() {
    return UIManager::instance->shownMessage();
}

// The remaining fields of ItemCost keep their defaults; these tests pay by the two amounts alone.
ItemCost Cost(int coin, int gem) {
    ItemCost c;
    c.Coin = coin;
    c.Gem = gem;
    return c;
}

// A saved record as an older build wrote it: the owned items inside InventoryData.
std::string SavedRecordWithInventoryData(const std::string& inventoryData) {
    // The record is built from the current PlayerPrefData and turned into JSON text, so fields
    // that are not under test keep their real names and defaults. Parsing that text again gives an
    // object from which one key can be removed.
    PlayerPrefData d;
    d.PlayerLevelsList = {{Modes::Story, 0, 5}, {Modes::Sniper, 0, 5}, {Modes::Tank, 0, 5}};
    d.InventoryData = inventoryData;
    auto j = engine::Json::parse(engine::ToJsonText(d));
    // Erasing the key is not the same as saving an empty string: the loader meets a record in
    // which OwnedItemsData is absent.
    j.erase("OwnedItemsData");  // the field did not exist yet
    return j.dump();
}

}  // namespace

TEST(WalletBalances, FreshInstallShowsCashBehindTheDollarSignAndGemsBare) {
    Game g;
    // With no key saved, both balances come from the defaults of 10 that the economy asset test at
    // the end of this file also checks.
    EXPECT_EQ(Wallet().Coin_Change(), 10);
    EXPECT_EQ(Wallet().Gem_Change(), 10);
    EXPECT_EQ(Label(Wallet().MoneyText), "$10");
    EXPECT_EQ(Label(Wallet().GemText), "10");  // gems are not money: no "$"
    EXPECT_FALSE(g.eng->settings().HasKey("CoinPlayerPref"));  // reading never writes
}

TEST(WalletBalances, EarningCashOnlyLeavesGemsAndStillRefreshesTheirLabel) {
    // Seeds gems alone, so cash starts from its default of 10 and the 50 earned must bring it to
    // 60.
    Game g([](engine::SettingsStore& s) { s.SetInt("GemPlayerPref", 7); });
    // The gem balance does not change here, so a label that was merely left alone would still read
    // "stale" after the wait.
    Wallet().GemText->text = "stale";
    Wallet().Earn(Cost(50, 0));
    EXPECT_EQ(g.eng->settings().GetInt("CoinPlayerPref"), 60);
    EXPECT_EQ(g.eng->settings().GetInt("GemPlayerPref"), 7);
    EXPECT_TRUE(g.eng->log().Contains("Amount change from 10 to 60"));
    // The stored balances are checked before this wait and the labels after it, because the cash
    // label counts upwards in tens: from 10 to 60 is five steps.
    g.Wait(0.5f);
    EXPECT_EQ(Label(Wallet().MoneyText), "$60");
    EXPECT_EQ(Label(Wallet().GemText), "7");
}

TEST(WalletBalances, LossChecksBothCurrenciesBeforeDeductingAnything) {
    // The last two columns are the balances expected afterwards. In a refused case they equal the
    // starting ones: 100 cash and 5 gems against a cost of 50/10 must leave the cash at 100,
    // although the cash part alone could be paid.
    struct Case {
        int cash, gems, coin, gem;
        bool ok;
        int cashAfter, gemsAfter;
    } cases[] = {
        {100, 5, 50, 10, false, 100, 5},  // gems short although the cash would do
        {40, 20, 50, 0, false, 40, 20},
        {100, 20, 50, 10, true, 50, 10},
        {50, 10, 50, 10, true, 0, 0},  // exactly enough
    };
    Game g;
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.cash << " cash, " << c.gems << " gems, cost " << c.coin << "/" << c.gem);
        // Both balances are written straight to the store for each case, so no row depends on what
        // the previous row spent.
        g.eng->settings().SetInt("CoinPlayerPref", c.cash);
        g.eng->settings().SetInt("GemPlayerPref", c.gems);
        EXPECT_EQ(Wallet().Loss(Cost(c.coin, c.gem)), c.ok);
        EXPECT_EQ(Wallet().Coin_Change(), c.cashAfter);
        EXPECT_EQ(Wallet().Gem_Change(), c.gemsAfter);
    }
}

TEST(WalletBalances, TrySpendFollowsTheRuleItIsGiven) {
    using C = EconomySystemManager::Currency;
    using A = EconomySystemManager::Afford;
    // Covers accepts a balance equal to the price, Exceeds needs at least one unit more. At price
    // 50, a balance of 50 pays under Covers and is refused under Exceeds, while 51 pays under both
    // and leaves 1.
    struct Case {
        C currency;
        A rule;
        int balance, price;
        bool ok;
    } cases[] = {
        {C::Cash, A::Covers, 50, 50, true},   // the exact balance pays
        {C::Cash, A::Covers, 49, 50, false},
        {C::Cash, A::Exceeds, 50, 50, false}, // the web store wants more than the price
        {C::Cash, A::Exceeds, 51, 50, true},
        {C::Gems, A::Covers, 10, 10, true},
        {C::Gems, A::Covers, 9, 10, false},
        {C::Cash, A::Covers, 0, 0, true},
    };
    Game g;
    for (const auto& c : cases) {
        const bool cash = c.currency == C::Cash;
        const char* key = cash ? "CoinPlayerPref" : "GemPlayerPref";
        SCOPED_TRACE(testing::Message() << key << " " << c.balance << " price " << c.price
                                        << (c.rule == A::Exceeds ? " (exceeds)" : ""));
        // Both currencies are set to 100 before the tested one is overwritten. The other must
        // still be 100 afterwards, which shows that the spend touched the right key.
        g.eng->settings().SetInt("CoinPlayerPref", 100);
        g.eng->settings().SetInt("GemPlayerPref", 100);
        g.eng->settings().SetInt(key, c.balance);
        EXPECT_EQ(Wallet().TrySpend(c.price, c.currency, c.rule), c.ok);
        EXPECT_EQ(g.eng->settings().GetInt(key), c.ok ? c.balance - c.price : c.balance);
        EXPECT_EQ(g.eng->settings().GetInt(cash ? "GemPlayerPref" : "CoinPlayerPref"), 100);
    }
    // The last case was a cash one, so gems still stand at the 100 set for it and the credit gives
    // 105.
    Wallet().Credit(5, C::Gems);
    EXPECT_EQ(Wallet().Gem_Change(), 105);
}

TEST(WalletBalances, LevelUnlockCostsTheAuthoredPriceOnlyWhenAffordable) {
    // One coin short of the price, so the same wallet can be tried on both sides of the limit: 499
    // is refused and left whole, then 499 + 1 = 500 pays and leaves 0.
    Game g([](engine::SettingsStore& s) { s.SetInt("CoinPlayerPref", 499); });
    int price = Wallet().Economy->EconomyData.consumableItems.UnlockLevel.Coin;
    ASSERT_EQ(price, 500);
    EXPECT_FALSE(Wallet().LevelUnlockReturn());
    EXPECT_EQ(Wallet().Coin_Change(), 499);
    Wallet().Coin_Change(1);
    EXPECT_TRUE(Wallet().LevelUnlockReturn());
    EXPECT_EQ(Wallet().Coin_Change(), 0);
}

TEST(WalletCounting, CountsDownOneUnitPerStepAndUpInTensEndingOnTheBalance) {
    Game g([](engine::SettingsStore& s) { s.SetInt("CoinPlayerPref", 1000); });
    // Drops the leading "$" before parsing. With no label the text left is not a number and
    // std::stoi throws, which fails the test.
    auto shown = [&] { return std::stoi(Label(Wallet().MoneyText).substr(1)); };
    ASSERT_EQ(shown(), 1000);

    Wallet().Coin_Change(-600);
    EXPECT_EQ(Wallet().Coin_Change(), 400);  // the store is exact at once
    int last = shown();
    double lastStep = g.eng->time().time;
    int steps = 0;
    // Frames are 1/60 s, shorter than the 0.02 s minimum between steps, so some frames leave the
    // label unchanged. Only a change is checked and counted, and each must be exactly one unit
    // down.
    while (shown() != 400 && steps < 2000) {
        g.Wait(1.f / 60.f);
        int now = shown();
        if (now != last) {
            ASSERT_EQ(now, last - 1);
            // The small allowance absorbs rounding in the accumulated clock.
            EXPECT_GE(g.eng->time().time - lastStep, 0.02 - 1e-6);
            lastStep = g.eng->time().time;
            last = now;
            ++steps;
        }
    }
    EXPECT_EQ(steps, 600);

    // Going from 400 back to 1000 takes 60 steps of ten, and the 80 frames below last about 1.33
    // seconds.
    Wallet().Coin_Change(600);
    std::vector<int> seen;
    bool coinShown = false;
    for (int i = 0; i < 80; ++i) {
        g.Wait(1.f / 60.f);
        // Stores a value only when it differs from the previous one, so neighbours in the list are
        // successive label steps rather than frames.
        if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
        // The flag remembers a single sighting, because the coin may already have hidden itself
        // again by the end of the loop.
        coinShown = coinShown || (Wallet().CoinPrefab && Wallet().CoinPrefab->activeSelf());
    }
    ASSERT_GE(seen.size(), 2u);
    // The last interval is left out: the final step lands on the balance and need not be a full
    // ten. The check after the loop covers where it ends.
    for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i] - seen[i - 1], 10);
    EXPECT_EQ(seen.back(), 1000);
    // The wallet shows the coin and never hides it; the top bar's coin goes by itself.
    EXPECT_TRUE(coinShown);
    g.Wait(1.5f);
    EXPECT_FALSE(Wallet().CoinPrefab->activeSelf());
}

TEST(WalletRewards, EarnCoinWritesTheWorkingRecordAndTellsThePlayer) {
    Game g;
    Wallet().EarnCoin(25);
    // The amount is also left in the DoubleReward record, besides raising the balance from the
    // default 10 to 35.
    EXPECT_EQ(Wallet().Economy->EconomyData.earnableItems.DoubleReward.Coin, 25);
    EXPECT_EQ(Wallet().Coin_Change(), 35);
    EXPECT_EQ(Message(), "You have earned 25 Coins");
}

TEST(WalletRewards, ChapterUnlockWithExactlyFiftyGemsLeavesNone) {
    Game g([](engine::SettingsStore& s) { s.SetInt("GemPlayerPref", 50); });
    auto& button = g.eng->world().CreateObject("Chapter2");
    Wallet().UnlocChapter(engine::Handle<engine::GameObject>(&button));
    EXPECT_EQ(Message(), "Do you want to Unlock Chapter 2 on 50 Gems");
    // Answering yes is what pays: the 50 gems go to 0 and the chapter's button is hidden.
    UIManager::instance->messageBox()->ActionButtonYes();
    EXPECT_EQ(Wallet().Gem_Change(), 0);
    EXPECT_FALSE(button.activeSelf());

    g.eng->world().CreateObject("Chapter2b");
    // This call passes a name instead of a handle. With 0 gems left, the refusal must appear in
    // place of the question.
    Wallet().UnlocChapter(std::string("Chapter2b"));
    EXPECT_EQ(Message(), "You dont have enough gems");
}

// Which LevelComplete record pays a completed level: the completed level's own, from the
// advanced index that completion leaves behind (0 after the last level of a batch).
TEST(WalletRewards, TheCompletedLevelsOwnRecordPaysNeverOneOutsideTheList) {
    Game g;
    GameManager::instance->CurrentMode = Modes::Story;
    // The expected index is one less than the advanced one. An advanced 0 stands for the last
    // record, and an index beyond a short list falls back to its last: advanced 4 with 3 records
    // gives 3, limited to 2.
    struct Case {
        int advanced;
        size_t listSize;
        int expected;
    } cases[] = {
        {1, 5, 0}, {3, 5, 2}, {0, 5, 4},  // wrapped after the fifth level
        {0, 3, 2},                        // a short list: its last record
        {4, 3, 2},
    };
    // A reference into the wallet's live economy data, so shortening it changes what
    // CompletedLevelIndex sees. The copy below refills it for each case and restores it before the
    // reward is paid.
    auto& list = Wallet().Economy->EconomyData.earnableItems.LevelComplete;
    auto authored = list;
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "advanced " << c.advanced << ", " << c.listSize << " records");
        list.assign(authored.begin(), authored.begin() + static_cast<long>(c.listSize));
        Constant::CurrentSelectedLevel = c.advanced;
        EXPECT_EQ(Wallet().CompletedLevelIndex(), c.expected);
    }
    list = authored;

    // LevelCompleteReward clamps a stray index into the list instead of reading past it.
    int before = Wallet().Coin_Change();
    Wallet().LevelCompleteReward(99);
    EXPECT_EQ(Wallet().Coin_Change(), before + list.back().Coin);
}

TEST(WalletRewards, DoubledRewardAfterTheLastLevelPaysThatLevelsRecordOnce) {
    Game g;
    GameManager::instance->CurrentMode = Modes::Story;
    Constant::CurrentSelectedLevel = 0;  // the fifth story level was just completed
    // An advanced index of 0 wraps back to the fifth record, index 4. Using at() makes a shorter
    // list throw instead of reading past its end.
    const auto& last = Wallet().Economy->EconomyData.earnableItems.LevelComplete.at(4);
    int completions = 0;
    int before = Wallet().Coin_Change();
    // The payment waits for the fullscreen ad, which the test ends by hand as fully watched.
    // Comparing with one record's coins, and counting the callback, catches a double payment or a
    // double completion.
    Wallet().Earn2XCoin(0, [&] { ++completions; });
    auto* net = engine::services::AdNetwork::Of(*g.eng);
    ASSERT_TRUE(net->showingFullscreen());
    net->FinishShowing(true);
    EXPECT_EQ(Wallet().Coin_Change(), before + last.Coin);
    EXPECT_EQ(completions, 1);
}

TEST(WalletOwnedItems, FreshInstallWritesAnEmptyRecordInItsOwnField) {
    Game g;
    auto& data = *GameManager::instance->playerPrefData;
    EXPECT_EQ(data.OwnedItemsData, R"({"StoreItem":[],"PlayerSelectionItems":[]})");
    EXPECT_EQ(data.InventoryData, "");
    // Reads the settings store as well as the object in memory, so a record that was created but
    // not saved would fail.
    auto saved = engine::Json::parse(g.eng->settings().GetString("GameData"));
    EXPECT_EQ(saved["OwnedItemsData"], data.OwnedItemsData);
}

TEST(WalletOwnedItems, AnOldOwnedItemsRecordMovesOutOfInventoryDataWithItsDetails) {
    const std::string old =
        R"({"StoreItem":[{"ID":"Shelf","OnceBuy":true,"Coin":100,"Gem":0,"AdUnlock":false,"isBought":false,)"
        R"("ItemImage":"ItemsImage/Shelf","ImageColor":{"r":0.5,"g":1.0,"b":1.0,"a":1.0},"ItemStatsList":[]}],)"
        R"("PlayerSelectionItems":[]})";
    Game g([&](engine::SettingsStore& s) {
        s.SetString("GameData", SavedRecordWithInventoryData(old));
    });
    auto& data = *GameManager::instance->playerPrefData;
    EXPECT_EQ(data.InventoryData, "");
    // The size is asserted first because the next line indexes the vector.
    ASSERT_EQ(Wallet().playerBoughtItems.StoreItem.size(), 1u);
    const auto& shelf = Wallet().playerBoughtItems.StoreItem[0];
    EXPECT_EQ(shelf.ID, "Shelf");
    EXPECT_EQ(shelf.Coin, 100);
    EXPECT_EQ(shelf.ItemImage.path, "ItemsImage/Shelf");
    EXPECT_FLOAT_EQ(shelf.ImageColor.r, 0.5f);
    auto saved = engine::Json::parse(g.eng->settings().GetString("GameData"));
    // Both halves of the move must be saved: the old field emptied and the new one filled.
    // OwnedItemsData is itself JSON text inside a JSON string, hence the second parse.
    EXPECT_EQ(saved["InventoryData"], "");
    EXPECT_EQ(engine::Json::parse(saved["OwnedItemsData"].get<std::string>())["StoreItem"][0]["ID"],
              "Shelf");
    EXPECT_TRUE(g.eng->log().Contains("Owned items moved from InventoryData to OwnedItemsData"));
}

TEST(WalletOwnedItems, TheSlotInventoryAndTheOwnedItemsNoLongerOverwriteEachOther) {
    // This text has an "Inventory" key and no "StoreItem", unlike the owned-items record in the
    // test above, so it must stay where it is.
    const std::string slots = R"({"Inventory":[{"Name":"Milk"},{"Name":""}]})";
    Game g([&](engine::SettingsStore& s) {
        s.SetString("GameData", SavedRecordWithInventoryData(slots));
    });
    auto* gm = GameManager::instance.get();
    EXPECT_EQ(gm->playerPrefData->InventoryData, slots);  // not mistaken for owned items

    ItemCost bought;
    bought.ID = "Fridge";
    bought.Coin = 250;
    Wallet().playerBoughtItems.StoreItem.push_back(bought);
    Wallet().EncodeInventoryToJson();
    // The slot inventory saves its own list afterwards, as it does on every move.
    gm->LoadData();
    // Changes one field of the record just loaded, so the save that follows should carry the owned
    // items written above along with it.
    gm->playerPrefData->InventoryData = R"({"Inventory":[{"Name":"Bread"}]})";
    gm->SaveData();

    Wallet().Init();
    Wallet().DecodeInventoryFromJson();
    // Exactly one item is expected: none would mean the slot save had wiped the record, two that
    // decoding had added to a list still in memory.
    ASSERT_EQ(Wallet().playerBoughtItems.StoreItem.size(), 1u);
    EXPECT_EQ(Wallet().playerBoughtItems.StoreItem[0].ID, "Fridge");
    EXPECT_EQ(gm->playerPrefData->InventoryData, R"({"Inventory":[{"Name":"Bread"}]})");
}

TEST(WalletData, EconomyAssetCoversEveryLevelIndexAndRequiresOnlyFirstTabItems) {
    // A bare engine is enough here, because the test reads the asset itself and never touches the
    // wallet.
    engine::Engine eng(services_test::Config());
    auto e = eng.resources().LoadAsset<StoreItemsScriptableObject>("StoreItemsScriptableObject");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->CoinDefaultValue, 10);
    EXPECT_EQ(e->GemDefaultValue, 10);
    const auto& earn = e->EconomyData.earnableItems;
    EXPECT_EQ(earn.LevelComplete.size(), 5u);
    EXPECT_FALSE(earn.WheelRewards.empty());
    EXPECT_EQ(e->LevelsStoreRequrmentItems.size(), 5u);
    EXPECT_EQ(e->ModeUnlockLevels.size(), 5u);
    const auto& tabs = e->EconomyData.consumableItems.StoreItem;
    // The loop below indexes the first tab, so an empty list has to stop the test here.
    ASSERT_FALSE(tabs.empty());
    for (auto& req : e->LevelsStoreRequrmentItems)
        for (auto& id : req.RequriedItems) EXPECT_TRUE(FindItem(tabs[0].Items, id)) << id;
    EXPECT_TRUE(
        e->LevelsStoreRequrmentItems[0].RequriedItems.empty());  // the first level starts at once
    for (auto& tab : e->EconomyData.consumableItems.PlayerSelectionItems) {
        ASSERT_FALSE(tab.Items.empty()) << tab.TabName;
        EXPECT_TRUE(tab.Items[0].isBought) << tab.TabName;  // everyone starts dressed
    }
}
