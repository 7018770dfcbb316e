// Bad data from outside the code: saved values out of range or oversized, hostile assets,
// amounts at their bounds. Each is refused or falls back with one log line and the game plays on.
#include "data/Money.h"
#include "customers/NpcSystem.h"
#include "economy/EconomySystemManager.h"
#include "market/MarketManager.h"
#include "ordering/OrderBook.h"
#include "spine_fixture.h"
#include "core/BatchBadge.h"
#include "tasks/RankManager.h"
#include "tasks/StoreDay.h"
#include "economy/DailyStreak.h"
#include "economy/StoreUIManager.h"
#include "ordering/WebStore.h"
#include "ui/LevelSelection.h"
#include "platform/engine/SavedText.h"
#include "wallet_fixture.h"

#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <variant>

using namespace game;

namespace {

// Sets both currencies unchecked, so tests can build the negative prices that the wallet must
// refuse.
ItemCost PriceOf(int coin, int gem) {
    ItemCost c;
    c.Coin = coin;
    c.Gem = gem;
    return c;
}

// One changed value in an asset: type names the asset, and pointer is a slash-separated path into
// its JSON, where a number such as the 0 in "/PlayerLevelsList/0/TotalLevels" picks an array
// element.
struct AssetOverride {
    const char* type;
    const char* pointer;
    engine::Json value;
};

// The game booted with saved values and asset overrides in place, headless.
struct BadGame {
    std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>(spine_test::Config());
    BadGame(const std::function<void(engine::SettingsStore&)>& saved,
            const std::vector<AssetOverride>& assets = {}) {
        // Without latency the local ads answer at once. It is set before the saved callback, so a
        // test can still override it.
        eng->settings().SetFloat("LocalAds.Latency", 0.f);
        if (saved) saved(eng->settings());
        // Overrides must be in place before Boot, because the game reads its assets from there on.
        for (const auto& a : assets) eng->resources().AddAssetOverride(a.type, a.pointer, a.value);
        game::Boot(*eng);
        // Runs a few frames so that the first scene is loaded when the constructor returns.
        spine_test::Advance(*eng, 0.2f);
    }
    // Shuts the game down while the engine still exists; the unique_ptr destroys it afterwards.
    ~BadGame() { eng->Shutdown(); }
    bool Logged(std::string_view sub) const { return eng->log().Contains(sub); }
    // The lines that speak of saved or authored data, for a failure's message.
    std::string Notes() const {
        // Setting the environment variable SM_ALL lets every log line through, which helps when
        // the expected line lacks all of the words searched for.
        std::string out;
        for (const auto& l : eng->log().Lines())
            if (std::getenv("SM_ALL") || l.find("saved") != std::string::npos || l.find("asset") != std::string::npos ||
                l.find("range") != std::string::npos || l.find("repaired") != std::string::npos)
                out += l + "\n";
        return out;
    }
};

// Each saved key's reader: the value out of range, of the wrong shape or unreadable falls back
// with a line, its text as saved is kept under "<key>.unreadable", and the store level that
// reads them all opens.
TEST(BadSaves, EachSavedReaderFallsBackWithALineAndKeepsTheText) {
    using Read = std::function<void(engine::World&)>;
    // For keys that the boot or the opening of the level reads without further help.
    const Read none = [](engine::World&) {};
    // One row per damaged value: what is saved, a part of the log line it must cause, and the call
    // that makes its reader run. A key may appear twice, once for each kind of damage.
    struct Case {
        const char* key;
        std::variant<const char*, int> saved;  // set as text, or as an int
        const char* logged;
        Read read;
    } cases[] = {
        {"GameData", R"({"ShowLevel":-2147483649,"Coins":1e40})",
         "Coins=1e+40, ShowLevel=-2147483649 out of range", none},
        {"Rank", R"({"currentXp":-2147483649})", "rank record: currentXp=-2147483649 out of range",
         [](engine::World& w) { w.FindObjectOfType<RankManager>(true)->LoadData(); }},
        {"PendingOrders",
         R"({"NextId":1e90,"Lines":[{"Id":1,"Name":"Bread","ItemObject":"Goods/Bread","Count":2147483647,"Arrived":true}]})",
         "order book", none},
        {"PendingOrders", R"({"NextId":1,"Lines":[{"Id":1,"Na)", "order book could not be read",
         none},
        {"RackItems", "not json", "shelf contents (\"RackItems\") could not be read",
         [](engine::World&) { MarketManager::instance->LoadRacks(); }},
        {"RackItems", R"({"RackItem":7})", "RackItem of the wrong type",
         [](engine::World&) { MarketManager::instance->LoadRacks(); }},
        {"storeDataString", "[1,", "web store under \"storeDataString\" could not be read",
         [](engine::World& w) {
             for (auto* s : w.FindObjectsOfType<StoreManager>(true)) s->LoadData();
         }},
        {"PlayerSelection", R"({"PurchasedSave":5})",
         "choices under PlayerSelection: PurchasedSave of the wrong type",
         [](engine::World& w) {
             for (auto* s : w.FindObjectsOfType<StoreUIManager>(true)) s->Open();
         }},
        {"Level/Story", "lots", "Level/Story holds 'lots', not a level count",
         [](engine::World& w) { w.FindObjectOfType<LevelSelection>(true)->StoredCount(); }},
        {"StoreDayHistory", R"({"Days":"monday"})", "day history: Days of the wrong type", none},
        {"StoreDayNow", "{\"Day\":", "day under way could not be read", none},
        {"DailyStreak", R"({"LastDay":1e300})", "daily streak: LastDay=1e+300 out of range",
         [](engine::World& w) {
             for (auto* s : w.FindObjectsOfType<DailyStreak>(true)) s->Saved();
         }},
        {"StoreStaff", "{not json", "staff could not be read", none},
        {"StoreLayout", "[1,2", "store layout could not be read", none},
        {"UnlockedGoods", R"({"Goods":)", "unlocked goods could not be read", none},
        {"StorePrices", "[3]", "The set prices could not be read", none},
        {"CoinPlayerPref", "12 thousand", "cash could not be read (not a whole number)",
         [](engine::World&) { EconomySystemManager::instance->EarnCoin(5); }},
        {"GemPlayerPref", "2.5", "gems could not be read (not a whole number)", none},
        // The whole numbers the game saves as flags and choices: 0 or 1.
        {"Batch1", "yes", "badge Batch1 could not be read (not a whole number)",
         [](engine::World& w) {
             w.FindObjectOfType<BatchBadge>(true)->Earn();  // kept aside before 1 is written
             EXPECT_EQ(w.engine().settings().GetInt("Batch1"), 1);
         }},
        {"Batch2", 7, "badge Batch2 could not be read (7 is out of range 0..1)",
         [](engine::World& w) { EXPECT_FALSE(BatchBadge::Earned(w.engine(), "Batch2")); }},
        {"Batch3", "99999999999", "badge Batch3 could not be read (99999999999 is out of range",
         [](engine::World& w) { EXPECT_FALSE(BatchBadge::Earned(w.engine(), "Batch3")); }},
        {"UserAgreement", -1, "consent could not be read (-1 is out of range 0..1)", none},
        {"TutorialFinish", "done", "finished tutorial could not be read", none},
        {"CharacterSelected", 2, "character choice could not be read (2 is out of range 0..1)",
         none},
        {"DailyRewardDailyGift", INT_MIN, "daily gift DailyGift could not be read", none},
    };
    for (const auto& c : cases) {
        // The text expected in the copy kept aside. An int is kept in its decimal form, so INT_MIN
        // becomes "-2147483648".
        const std::string text = std::holds_alternative<int>(c.saved)
                                     ? std::to_string(std::get<int>(c.saved))
                                     : std::string(std::get<const char*>(c.saved));
        SCOPED_TRACE(c.key + std::string(" ") + text);
        BadGame g([&](engine::SettingsStore& s) {
            if (std::holds_alternative<int>(c.saved))
                s.SetInt(c.key, std::get<int>(c.saved));
            else
                s.SetString(c.key, text);
        });
        // The level must open despite the damaged value; the row's own reader is called only after
        // that.
        ASSERT_TRUE(spine_test::PlayLevel(*g.eng, Modes::Story, 0));
        c.read(g.eng->world());
        spine_test::Advance(*g.eng, 1.f);
        EXPECT_TRUE(g.Logged(c.logged)) << g.Notes();
        const std::string aside = engine::UnreadableKey(c.key);
        EXPECT_EQ(g.eng->settings().GetString(aside, "<none>"), text);
        // Counts the log lines that quote the aside key. A reader may run during the boot, with
        // the level and again through c.read, yet the damage must be reported exactly once.
        int lines = 0;
        for (const auto& l : g.eng->log().Lines())
            lines += l.find("\"" + aside + "\"") != std::string::npos;
        EXPECT_EQ(lines, 1) << g.Notes();
    }
    // The out-of-range record plays from the defaults for those entries.
    BadGame g([](engine::SettingsStore& s) { s.SetString("GameData", R"({"ShowLevel":1e99})"); });
    // Compared with a freshly built record, so the test follows the default if it changes.
    EXPECT_EQ(GameManager::Data()->ShowLevel, PlayerPrefData{}.ShowLevel);
}

// The copy kept aside: bounded, and never replaced by a later bad text of the same key.
TEST(BadSaves, TheTextKeptAsideIsBoundedAndTheFirstStays) {
    auto store = engine::SettingsStore::Open(":memory:", nullptr);
    // Ten bytes over the limit: with the limit at 1048576 the text has 1048586 bytes, the two
    // numbers expected in the message below.
    const std::string huge(engine::kMaxKeptText + 10, 'x');
    struct Case {
        const char* earlier;  // already kept, or null
        std::string text;
        std::string kept;
        const char* said;
    } cases[] = {
        {nullptr, "bad", "bad", "the text as saved is kept under \"K.unreadable\""},
        {nullptr, huge, huge.substr(0, engine::kMaxKeptText), "its first 1048576 of 1048586 bytes"},
        {"first", "second", "first", "the text kept earlier stays under \"K.unreadable\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        // All cases share one store, so the copy left by the case before has to be cleared first.
        store->DeleteKey("K.unreadable");
        if (c.earlier) store->SetString("K.unreadable", c.earlier);
        // Returns the sentence for the log and stores the copy as a side effect; both are checked.
        const std::string said = engine::KeepUnreadable(*store, "K", c.text);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(store->GetString("K.unreadable"), c.kept);
    }
}

// A book far longer than any store orders loads trimmed, its counts and ids in bounds.
TEST(BadSaves, OversizedOrderBookIsTrimmed) {
    auto store = engine::SettingsStore::Open(":memory:", nullptr);
    // NextId starts at the largest 32-bit value, where handing out one more id would overflow.
    std::string text = R"({"NextId":2147483647,"Lines":[)";
    for (int i = 0; i < 20000; ++i)
        text += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(i + 1) +
                R"(,"Name":")" + std::string(i == 0 ? 5000 : 5, 'x') + R"(","ItemObject":"Goods/Bread","Count":)" +
                (i == 1 ? "-5" : "2147483647") + "}";
    text += "]}";
    store->SetString(OrderBook::kKey, text);
    engine::Log log;
    OrderBookData book = OrderBook::Load(*store, &log);
    EXPECT_EQ(book.Lines.size(), OrderBook::kMaxLines);
    EXPECT_EQ(book.Lines[0].Name.size(), OrderBook::kMaxText);
    // A negative count becomes 0 and the line stays, so the lines after it keep their places.
    EXPECT_EQ(book.Lines[1].Count, 0);
    EXPECT_EQ(book.Lines[2].Count, OrderBook::kMaxPieces);
    // The repaired NextId must lie above the ids 1 to 1000 of the kept lines, so no id is given
    // twice, and far enough below the maximum to leave room for new orders.
    EXPECT_GT(book.NextId, static_cast<int32_t>(OrderBook::kMaxLines));
    EXPECT_LT(book.NextId, INT32_MAX - 1000);
    EXPECT_EQ(OrderBook::PiecesPending(book), (static_cast<int>(OrderBook::kMaxLines) - 1) * OrderBook::kMaxPieces);
    EXPECT_TRUE(log.Contains("keeping the first 1000"));
    // All the repairs share a single log line, however many entries were changed.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("repaired"));
}

// Balances, gems and experience at their bounds saturate; a negative price is refused.
TEST(BadSaves, AmountsAtTheirBoundsNeverWrap) {
    // Starting balances, one operation and the balances expected after it. INT_MAX plus 25 stays
    // at INT_MAX and INT_MIN minus 1 at INT_MIN, while a refused Loss leaves both at 5.
    struct Case {
        int coins, gems;
        std::function<void(EconomySystemManager&)> op;
        int wantCoins, wantGems;
    } cases[] = {
        {INT_MAX, 0, [](EconomySystemManager& w) { w.EarnCoin(25); }, INT_MAX, 0},
        {INT_MIN, 0, [](EconomySystemManager& w) { w.Coin_Change(-1); }, INT_MIN, 0},
        {5, 5, [](EconomySystemManager& w) { EXPECT_FALSE(w.Loss(PriceOf(0, INT_MIN))); }, 5, 5},
        {5, 5, [](EconomySystemManager& w) { EXPECT_FALSE(w.Loss(PriceOf(-3, 0))); }, 5, 5},
        {0, INT_MAX, [](EconomySystemManager& w) { w.Gem_Change(INT_MAX); }, 0, INT_MAX},
    };
    for (auto& c : cases) {
        // Writes the balances straight into the settings before the boot, since reaching these
        // bounds through play would take too long.
        services_test::Game g([&](engine::SettingsStore& s) {
            s.SetInt("CoinPlayerPref", c.coins);
            s.SetInt("GemPlayerPref", c.gems);
        });
        auto& wallet = *EconomySystemManager::instance;
        c.op(wallet);
        g.Wait(0.5f);
        EXPECT_EQ(wallet.Coin_Change(), c.wantCoins);
        EXPECT_EQ(wallet.Gem_Change(), c.wantGems);
    }
    BadGame g([](engine::SettingsStore& s) { s.SetString("Rank", R"({"currentXp":2147483647})"); });
    ASSERT_TRUE(spine_test::PlayLevel(*g.eng, Modes::Story, 0));
    auto* rank = g.eng->world().FindObjectOfType<RankManager>();
    ASSERT_NE(rank, nullptr);
    // Adding 25 to a total already at INT_MAX must leave it there; a wrapped sum would turn
    // negative.
    rank->UpdateRank(25);
    EXPECT_EQ(rank->CurrentRanks.currentXp, INT_MAX);
}

// Assets mutated: ids that look like paths, a catalogue without usable goods, an empty level
// list, a task list of the wrong types. Each falls back with a line and the level opens.
TEST(BadAssets, EachFallsBackAndTheLevelOpens) {
    // The slash separates names in FindPath, so an id containing one could miss its own picture
    // and add another at each load.
    for (const char* id : {"a/b", "../../../etc/passwd", "/abs"}) {
        SCOPED_TRACE(id);
        BadGame g({}, {{"AdsData", "/Banner_AdID", id}});
        // Ten seconds leave time for reloads, so pictures that pile up would exceed the limit
        // checked below.
        spine_test::Advance(*g.eng, 10.f);
        auto* views = g.eng->world().FindPath("/LocalAdViews");
        ASSERT_NE(views, nullptr);
        EXPECT_LE(views->children().size(), 3u) << "one picture per ad view";
    }
    // Each row damages one value and names the log line it must cause, for example a level count
    // of 0 that is raised to 5.
    struct Case {
        AssetOverride asset;
        const char* logged;
    } cases[] = {
        {{"ShopItemScriptable", "/AllShopItems",
          engine::Json::parse(R"([{"Name":"Ghost","ItemObject":""},{"Name":"Lost","ItemObject":7}])")},
         "No shop item names a goods template"},
        {{"PlayerPrefScriptibal", "/playerPrefData/PlayerLevelsList", engine::Json::array()},
         "level list was repaired (Story added, Sniper added, Tank added)"},
        {{"PlayerPrefScriptibal", "/playerPrefData/PlayerLevelsList/0/TotalLevels", 0}, "Story levels 0 -> 5"},
        {{"taskscriptableobject", "/TotalLevelTask", "three"}, "TotalLevelTask of the wrong type"},
        {{"taskscriptableobject", "/TotalLevelTask", 99}, "asks for 99 finished tasks"},
        {{"taskscriptableobject", "/AllTasks", 4}, "AllTasks of the wrong type"},
        {{"ShopItemScriptable", "/AllShopItems/0/SellingPrice", 1e308}, "SellingPrice=1e+308 out of range"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.logged);
        BadGame g({}, {c.asset});
        // Opening the level is the real test here; the log check that follows only shows that the
        // damage was noticed.
        ASSERT_TRUE(spine_test::PlayLevel(*g.eng, Modes::Story, 0));
        spine_test::Advance(*g.eng, 2.f);
        EXPECT_TRUE(g.Logged(c.logged)) << g.Notes();
        const PlayerLevels* story = GameManager::Data()->LevelsOf(Modes::Story);
        ASSERT_NE(story, nullptr);
        // Whatever was damaged, Story must be left with at least one level to play.
        EXPECT_GE(story->TotalLevels, 1);
    }
}

TEST(BadAssets, CustomersPerLevelIsBounded) {
    engine::Engine eng(spine_test::Config());
    // Nothing is booted in this test, so the engine is made the running one by hand for as long as
    // the scope lives.
    engine::Engine::Scope running(eng);
    NpcSystem* npcs = nullptr;
    eng.world().Construct([&] {
        auto& go = eng.world().CreateObject("Npcs");
        // The object stays inactive while it is put together, so CharacterPerLevel is already set
        // when the component wakes.
        go.SetActive(false);
        npcs = &go.AddComponent<NpcSystem>();
        npcs->CharacterPerLevel = INT_MAX;
    });
    // Activating the object runs the component's start-up, which brings INT_MAX down to 1000 and
    // logs it.
    npcs->gameObject().SetActive(true);
    EXPECT_EQ(npcs->CharacterPerLevel, 1000);
    EXPECT_TRUE(eng.log().Contains("customers per level is out of range"));
}

TEST(BadAssets, HugePricesStayInTheTill) {
    using namespace money;
    // Converting a float beyond the integer's range is undefined in C++, so the bound must apply
    // before the cast; infinity ends at the largest amount.
    EXPECT_EQ(FromPrice(std::numeric_limits<float>::infinity()), static_cast<Cents>(kMaxCents));
    EXPECT_EQ(FromPrice(-std::numeric_limits<float>::max()), -static_cast<Cents>(kMaxCents));
    // NaN compares false with both bounds, so a clamp alone would let it through; it needs its own
    // case and gives 0.
    EXPECT_EQ(FromPrice(std::numeric_limits<float>::quiet_NaN()), 0);
    // The lowest 64-bit value has no positive counterpart, so the text is that of the nearest
    // amount that has one: it ends in .07 where the exact value ends in .08.
    EXPECT_EQ(Plain(std::numeric_limits<Cents>::min()), "-92233720368547758.07");
}

}  // namespace
