// The store's day in numbers: set prices and their range, the day's shape, the rating, a
// saved history that cannot be read, and the daily rewards' streak.
#include "data/PriceBook.h"
#include "economy/DailyStreak.h"
#include "economy/EconomySystemManager.h"
#include "tasks/StoreDay.h"
#include "wallet_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace game;
using services_test::Game;

namespace {

// Checks the arithmetic of the store's economy against known numbers. The price tests use one Milk
// item whose catalogue price of 2.5 is 250 in the whole cents that PriceBook works with. The
// history tests add a StoreDay to a game's world, close days with EndDay and read the result back
// through History. The reward test moves the device's clock and compares the streak and the wallet
// after each claim.
ShopItem::Item Milk() {
    ShopItem::Item m;
    m.Name = "Milk";
    m.SellingPrice = 2.5f;
    m.RetailPrice = 1.2f;
    return m;
}

}  // namespace

TEST(StorePrices, OnlyWholeCentsWithinTheRangeAreTaken) {
    const ShopItem::Item milk = Milk();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Both ends belong to the range: 1 and 10000 pass, 0 and 10001 do not. The values are doubles
    // so that a fraction, NaN and infinity can be tried at all.
    const struct {
        double value;
        bool ok;
    } cases[] = {{0, false},     {-250, false}, {1, true},    {250, true},  {10000, true},
                 {10001, false}, {1e18, false}, {2.5, false}, {nan, false}, {inf, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PriceBook::Check(milk, c.value).has_value(), c.ok);
    }
}

TEST(StorePrices, ABadSavedEntryFallsBackToTheCatalogueOnceAndIsDropped) {
    // Only 300 is usable; the other rows end at 250, Milk's catalogue price, whether the entry is
    // bad, the whole text is bad or there is no entry.
    const struct {
        const char* saved;
        money::Cents price;
    } cases[] = {
        {R"({"Milk":300})", 300},  {R"({"Milk":0})", 250},   {R"({"Milk":-1})", 250},
        {R"({"Milk":1e30})", 250}, {R"({"Milk":"3"})", 250}, {R"({"Milk":2.75})", 250},
        {R"(not json)", 250},      {R"([1,2)", 250},         {R"({})", 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        Game g([&](engine::SettingsStore& s) { s.SetString(PriceBook::kKey, c.saved); });
        EXPECT_EQ(PriceBook::PriceOf(*g.eng, Milk()), c.price);
        // Taken after the first read, which may log a bad entry; the second read must add nothing.
        const size_t lines = g.eng->log().Lines().size();
        EXPECT_EQ(PriceBook::PriceOf(*g.eng, Milk()), c.price);
        EXPECT_EQ(g.eng->log().Lines().size(), lines) << "said once only";
        EXPECT_TRUE(PriceBook::Set(*g.eng, Milk(), 275));  // and the book still takes prices
        EXPECT_EQ(PriceBook::PriceOf(*g.eng, Milk()), 275);
        // A refused price leaves the last good one standing: still 275, not back to the
        // catalogue's 250.
        EXPECT_FALSE(PriceBook::Set(*g.eng, Milk(), 0));
        EXPECT_EQ(PriceBook::PriceOf(*g.eng, Milk()), 275);
    }
}

TEST(StorePrices, OnlyPricesAboveTheCatalogueAreEverSkipped) {
    const ShopItem::Item milk = Milk();
    EXPECT_EQ(PriceBook::SkipChance(milk, 100), 0.f);
    EXPECT_EQ(PriceBook::SkipChance(milk, 250), 0.f);
    // The chance grows from 0 at the catalogue price to 1 at twice that price: (375 - 250) / 250 =
    // 0.5. The same sum gives 35 for 9000 and -0.6 for 100, so the result is held between 0 and 1.
    EXPECT_NEAR(PriceBook::SkipChance(milk, 375), 0.5f, 1e-6);
    EXPECT_EQ(PriceBook::SkipChance(milk, 500), 1.f);
    EXPECT_EQ(PriceBook::SkipChance(milk, 9000), 1.f);
}

TEST(StoreDayNumbers, TheDayPeaksAtLunchAndInTheEvening) {
    // The argument is the hour of the day with its fraction, so 12.5 is half past twelve.
    EXPECT_GT(DayShape(12.5f), 4.f * DayShape(9.f));
    EXPECT_GT(DayShape(18.f), 4.f * DayShape(15.5f));
    EXPECT_GT(DayShape(12.5f), DayShape(18.f));
    EXPECT_GT(DayShape(8.f), 0.f);  // a trickle even first thing
}

TEST(StoreDayNumbers, TheRatingFollowsServedAndLostCustomers) {
    // With nobody served or lost there is no share to work out, and the day gets the middle
    // rating. Otherwise the values run from 1 with all lost to 5 with all served, and an even
    // split gives 3.
    EXPECT_EQ(StoreDay::DayResult(0, 0), 3.f);
    EXPECT_EQ(StoreDay::DayResult(10, 0), 5.f);
    EXPECT_EQ(StoreDay::DayResult(0, 4), 1.f);
    EXPECT_EQ(StoreDay::DayResult(5, 5), 3.f);
    EXPECT_EQ(StoreDay::Stars(1.f), "★☆☆☆☆");
    // 4.6 is rounded to the nearest star, and a rating below the scale still shows one star.
    EXPECT_EQ(StoreDay::Stars(4.6f), "★★★★★");
    EXPECT_EQ(StoreDay::Stars(-3.f), "★☆☆☆☆");
}

TEST(StoreDayHistory, AnUnreadableHistoryStartsAfreshAndTheNextDayIsKept) {
    const char* cases[] = {"not json", R"({"Days":[{"Day":1,"Profit":5)", R"([])", ""};
    for (const char* saved : cases) {
        SCOPED_TRACE(saved);
        Game g([&](engine::SettingsStore& s) { s.SetString(DayHistory::kKey, saved); });
        engine::World& w = g.eng->world();
        StoreDay* day = nullptr;
        w.Construct([&] { day = &w.CreateObject("Day").AddComponent<StoreDay>(); });
        EXPECT_TRUE(day->History().Days.empty());
        day->EndDay();
        const DayHistory h = day->History();
        ASSERT_EQ(h.Days.size(), 1u);
        // Nothing was sold, so the new day is recorded with a profit of 0.
        EXPECT_EQ(h.Days[0].Profit, 0);
    }
}

TEST(StoreDayHistory, KeepsTheLastFourteenDays) {
    Game g;
    engine::World& w = g.eng->world();
    StoreDay* day = nullptr;
    w.Construct([&] { day = &w.CreateObject("Day").AddComponent<StoreDay>(); });
    for (int i = 0; i < 20; ++i) {
        // Only revenue is set, so the day's profit equals it and identifies the round it came
        // from.
        day->Books.Revenue = 100 * i;
        day->EndDay();
        day->NextDay();
    }
    const DayHistory h = day->History();
    ASSERT_EQ(h.Days.size(), DayHistory::kKept);
    EXPECT_EQ(h.Days.back().Profit, 1900);
    // Rounds 0 to 19 give 20 days; dropping the oldest six leaves rounds 6 to 19, so the first
    // kept profit is 100 * 6 and the last 100 * 19.
    EXPECT_EQ(h.Days.front().Profit, 600);
}

TEST(DailyRewards, OneClaimPerCalendarDayASevenDayStreakAndNothingTwiceAfterTheClockGoesBack) {
    Game g;
    engine::GameObject* menu = g.eng->world().FindPath("/GameUI/Menus/DaiyRewards");
    ASSERT_TRUE(menu);
    DailyStreak* daily = menu->GetComponent<DailyStreak>();
    ASSERT_TRUE(daily);
    auto& wallet = *EconomySystemManager::instance;
    // The seven days pay 50, 75, 100, 125, 150, 200 and 300, so cash goes from 10 to 1010 and day
    // 1 then adds 50 again. A refused claim changes neither streak nor cash. Going back to day 3
    // must not move the last claimed day, or day 7 could be claimed a second time.
    const struct {
        int day;  // days from now on the device's clock
        bool ok;
        int streak, cash;  // after the claim (cash starts at 10)
    } steps[] = {
        {0, true, 1, 60},    {0, false, 1, 60},  // once a day
        {1, true, 2, 135},   {2, true, 3, 235},  {3, true, 4, 360},
        {4, true, 5, 510},   {5, true, 6, 710},  {6, true, 7, 1010},  // day 7 pays 300 (and 5 gems)
        {7, true, 1, 1060},                                           // then day 1 again
        {3, false, 1, 1060},                                          // the clock set back: nothing
        {7, false, 1, 1060}, {9, true, 1, 1110},  // a day missed: the streak starts afresh
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "day +" << s.day);
        // The offset counts from the present and not from the previous step, so going from 7 to 3
        // turns the clock back four days.
        g.eng->app().clockOffset = std::chrono::hours(24 * s.day);
        EXPECT_EQ(daily->Claim(), s.ok);
        EXPECT_EQ(daily->Saved().Streak, s.streak);
        EXPECT_EQ(wallet.Coin_Change(), s.cash);
    }
    // The total covers the nine accepted claims: 10 gems to begin with and 11 earned, 5 of them on
    // day 7.
    EXPECT_EQ(wallet.Gem_Change(), 10 + 1 + 1 + 2 + 2 + 5);
}
