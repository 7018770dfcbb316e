// The ad manager over the local ad network: load failures and their back-off, the reward step
// paid once per offer, the full-screen overlay with its countdown and timeout, the remove-ads
// flag, app-open ads on resume, the image-interstitial overlay, and the analytics outbox.
#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "economy/EconomySystemManager.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/engine/ui/Ui.h"
#include "ui/UIManager.h"
#include "wallet_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace game;
using engine::services::AdKind;
using engine::services::AdNetwork;
using engine::services::Analytics;
using services_test::Game;

namespace {

// Dereferences the static instance unchecked, so a test builds its Game before calling this.
AdsManager& Ads() {
    return *AdsManager::instance;
}
// Looks the network up through the given Game's engine on each call, so the helper carries no
// state from one test to the next.
AdNetwork& Net(Game& g) {
    return *AdNetwork::Of(*g.eng);
}

// Matches whole strings only; the cast to int lets callers compare the result with plain int
// literals.
int Count(const std::vector<std::string>& events, const std::string& e) {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}
// Takes the full text of an event, its parts joined by bars as in "ad|Show|AppOpen|AppOpen"; a
// partial text counts nothing.
int Events(Game& g, const std::string& e) {
    return Count(Analytics::Of(*g.eng)->EventsThisRun(), e);
}

}  // namespace

// One failed load runs three handlers, and each raises retryAttempt before scheduling its own
// unit. The counter goes 1, 2, 3, so the delays are 2, 4 and 8 s by the doubling rule of
// RetryDelay. The later reset to 0 leaves retries already scheduled in place.
TEST(AdsRetry, OneFailedInterstitialLoadRetriesTheThreeUnitsAfter2_4And8Seconds) {
    Game g;
    ASSERT_TRUE(Net(g).IsInterstitialReady("inter-image"));
    ASSERT_EQ(Ads().retryAttempt, 0);

    // The three interstitial formats share one callback set; watch the counter right after
    // their three failure handlers have run.
    std::vector<int> counterAfterFailure;
    // The vector's address doubles as the owner key by which this callback is removed at the end.
    Net(g).Interstitial.loadFailed.Add(&counterAfterFailure,
                                       [&](std::string, engine::services::ErrorInfo) {
                                           counterAfterFailure.push_back(Ads().retryAttempt);
                                       });
    // Set after the ready check: the ad already loaded can still be shown, and only the reload
    // that follows its closing runs into the failure.
    g.eng->settings().SetString("LocalAds.Fill.inter-image", "failload");
    Ads().ShowImageInterstitial();
    ASSERT_TRUE(Net(g).showingFullscreen());
    // Closing any interstitial reloads all three units: the image one fails, the others are
    // still filled and answer at once.
    Net(g).FinishShowing(false);
    // Taken before another frame runs, so the retry times below are measured from the closing
    // itself.
    const double closedAt = g.eng->time().time;
    g.Wait(1.f / 60.f);
    // Guards the read of element 0 below, which would be undefined on an empty vector.
    ASSERT_FALSE(counterAfterFailure.empty());
    // Only the first entry is checked, because the image unit keeps its failing setting and its
    // retries add further entries.
    EXPECT_EQ(counterAfterFailure[0], 3);
    // Each of the three handlers reports under its own placement, so the single failed image load
    // gives one event for every format.
    EXPECT_EQ(Events(g, "ad|FailedShow|Interstitial|Image Interstitial"), 1);
    EXPECT_EQ(Events(g, "ad|FailedShow|Interstitial|Video Interstitial"), 1);
    EXPECT_EQ(Events(g, "ad|FailedShow|Interstitial|CP Interstitial"), 1);
    EXPECT_EQ(Ads().retryAttempt, 0);  // a successful load of any of them resets it

    std::map<std::string, double> firstRetry;
    // Baselines are taken after the reload at closing, so a rise from here on is a retry.
    std::map<std::string, int> requests;
    for (auto unit : {"inter-image", "inter-video", "inter-cp"})
        requests[unit] = Net(g).loadRequests(unit);
    // Nine seconds cover the last expected retry at 8 s, and steps of a sixtieth of a second keep
    // the measured times well inside the 0.05 s tolerance.
    while (g.eng->time().time - closedAt < 9.0) {
        g.Wait(1.f / 60.f);
        // Keeps the time of the first rise only; the image unit goes on failing and would
        // otherwise overwrite its entry with later retries.
        for (auto& [unit, n] : requests)
            if (!firstRetry.count(unit) && Net(g).loadRequests(unit) > n)
                firstRetry[unit] = g.eng->time().time - closedAt;
    }
    // A unit that never retried reads as 0.0 through the map's operator[], so a missing retry
    // fails here too.
    EXPECT_NEAR(firstRetry["inter-image"], 2.0, 0.05);
    EXPECT_NEAR(firstRetry["inter-video"], 4.0, 0.05);
    EXPECT_NEAR(firstRetry["inter-cp"], 8.0, 0.05);
    // The callback refers to a local that is destroyed before g, so it has to go while both are
    // still alive.
    Net(g).Interstitial.loadFailed.RemoveOwner(&counterAfterFailure);
}

// The delay is 2 to the power n, held at 64: n = 6 gives 64, and 7 and 8 stay there.
TEST(AdsRetry, BackOffDoublesUpToSixtyFourSeconds) {
    const float want[] = {1, 2, 4, 8, 16, 32, 64, 64, 64};
    for (int n = 0; n < 9; ++n) EXPECT_FLOAT_EQ(AdsManager::RetryDelay(n), want[n]) << n;
}

// The counter is not reset between the three parts: it rises to 1 in the first and must still be 1
// after an ad without an offer and after an offer without an ad.
TEST(AdsRewarded, ARewardStepPaysOnceForItsOwnOfferOnly) {
    Game g;
    int paid = 0;
    Ads().RewardUser.Set([&] { ++paid; });
    Ads().ShowRewardedAd();
    ASSERT_TRUE(Net(g).showingFullscreen());
    EXPECT_FALSE(Ads().RewardUser.isSet());  // the offer left the slot
    Net(g).FinishShowing(true);
    EXPECT_EQ(paid, 1);
    // Gives the reload that follows the closing time to finish, so the next part starts with an ad
    // that is ready.
    g.Wait(0.1f);

    // The menu's own rewarded ad sets no reward: it must not pay the last offer again.
    ASSERT_TRUE(Net(g).IsRewardedAdReady("rewarded-main"));
    UIManager::instance->ShowRewardedAd();
    ASSERT_TRUE(Net(g).showingFullscreen());
    Net(g).FinishShowing(true);
    EXPECT_EQ(paid, 1);

    // An offer whose ad was not ready ends there; a later ad does not pay it either.
    g.eng->settings().SetString("LocalAds.Fill", "nofill");
    g.Wait(0.1f);
    // This ad was loaded before the fill was switched off, so it still shows; using it up leaves
    // the unit empty.
    Ads().ShowRewardedAd();
    Net(g).FinishShowing(false);  // closed; the reload finds no fill
    g.Wait(0.1f);
    ASSERT_FALSE(Net(g).IsRewardedAdReady("rewarded-main"));
    // With nothing ready, the next call shows no ad but must still drop this offer. If the
    // callback stayed behind, the ad shown at the end would raise paid to 2.
    Ads().RewardUser.Set([&] { ++paid; });
    Ads().ShowRewardedAd();
    g.eng->settings().SetString("LocalAds.Fill", "fill");
    g.Wait(2.5f);  // the retry after the failed load fills it
    ASSERT_TRUE(Net(g).IsRewardedAdReady("rewarded-main"));
    Ads().ShowRewardedAd();
    Net(g).FinishShowing(true);
    EXPECT_EQ(paid, 1);
}

TEST(AdsRewarded, ClosingEarlyPaysNothingAndRequestsTheNextAdAtOnce) {
    Game g;
    int paid = 0;
    Ads().RewardUser.Set([&] { ++paid; });
    Ads().ShowRewardedAd();
    // Read while the ad is on screen. No frame runs before the check below, so the one extra
    // request must come from the closing itself.
    int before = Net(g).loadRequests("rewarded-main");
    Net(g).FinishShowing(false);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Net(g).loadRequests("rewarded-main"), before + 1);
    EXPECT_EQ(Events(g, "ad|RewardReceived|RewardedVideo|Rewarded Video"),
              1);  // the revenue, not a reward
}

TEST(AdsRewarded, AFailedDisplayPaysNothingAndReloads) {
    Game g;
    int paid = 0;
    // The ad loaded during the boot stays ready; the setting makes it fail at the moment it is to
    // be displayed.
    g.eng->settings().SetString("LocalAds.Fill", "faildisplay");
    Ads().RewardUser.Set([&] { ++paid; });
    int before = Net(g).loadRequests("rewarded-main");
    Ads().ShowRewardedAd();
    g.Wait(0.1f);
    EXPECT_FALSE(Net(g).showingFullscreen());
    EXPECT_EQ(Events(g, "ad|FailedShow|RewardedVideo|Rewarded Video"), 1);
    // Any rise passes here, unlike the early-close test, which expects exactly one request.
    EXPECT_GT(Net(g).loadRequests("rewarded-main"), before);
    // Longer than the 15 s countdown of a rewarded ad, so a reward paid late would also be caught.
    g.Wait(20.f);
    EXPECT_EQ(paid, 0);
}

TEST(AdsOverlay, RewardedAdPaysOnlyWhenItsCountdownHasRun) {
    Game g;
    int paid = 0;
    Ads().RewardUser.Set([&] { ++paid; });
    Ads().ShowRewardedAd();
    auto* overlay = g.eng->world().Find(AdNetwork::kOverlayName);
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->Find("Shade/Close")->activeSelf());  // may be closed early, without pay
    // The countdown is bracketed from both sides: nothing is paid at 14.8 s, and the reward is
    // there at 15.2 s, while the ad is still open.
    g.Wait(14.8f);
    EXPECT_EQ(paid, 0);
    g.Wait(0.4f);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(Net(g).showingFullscreen());  // the player closes it
    g.Wait(15.f);                             // ... or it closes itself at 30 s
    EXPECT_FALSE(Net(g).showingFullscreen());
    EXPECT_FALSE(g.eng->world().Find(AdNetwork::kOverlayName));
    // The reward belongs to the countdown, so the closing at the timeout must not add a second
    // one.
    EXPECT_EQ(paid, 1);
}

TEST(AdsOverlay, InterstitialCloseButtonAppearsAfterItsCountdownAndTimeoutEndsIt) {
    Game g;
    Ads().ShowImageInterstitial();
    auto* overlay = g.eng->world().Find(AdNetwork::kOverlayName);
    ASSERT_TRUE(overlay);
    // The button exists from the start and is merely inactive, so the same pointer serves for the
    // press after the countdown.
    auto* close = overlay->Find("Shade/Close");
    EXPECT_FALSE(close->activeSelf());
    // CloseShowing respects the countdown and does nothing this early, whereas FinishShowing ends
    // an ad at once.
    Net(g).CloseShowing();  // not yet
    EXPECT_TRUE(Net(g).showingFullscreen());
    g.Wait(5.1f);
    EXPECT_TRUE(close->activeSelf());
    close->GetComponent<engine::ui::Button>()->Press();
    EXPECT_FALSE(Net(g).showingFullscreen());

    // Even untouched, a full-screen ad never holds the screen for good.
    g.Wait(0.2f);
    Ads().ShowImageInterstitial();
    ASSERT_TRUE(Net(g).showingFullscreen());
    // Just past the 30 s timeout, with no press and no call to close.
    g.Wait(30.2f);
    EXPECT_FALSE(Net(g).showingFullscreen());
}

TEST(AdsOverlay, ImageInterstitialOverlayFreezesGameTimeUntilClosed) {
    Game g;
    // The overlay's own view has to be set up, and given a moment to load, before it can be shown.
    Ads().InitializeBigImageBannerAds();
    g.Wait(0.1f);
    Ads().ShowBigImageBannerAd();
    EXPECT_EQ(g.eng->time().timeScale, 0.f);
    EXPECT_EQ(Net(g).view("banner-main"), nullptr);  // the banner view is destroyed
    // Closing restores the time scale and creates the banner view afresh, which is why the view is
    // looked up again below rather than kept in a pointer.
    Ads().imageInterstitalAD->CloseAD();
    EXPECT_EQ(g.eng->time().timeScale, 1.f);
    ASSERT_NE(Net(g).view("banner-main"), nullptr);
    g.Wait(0.1f);
    EXPECT_TRUE(Net(g).view("banner-main")->visible);  // shown again once it loads
    EXPECT_TRUE(Net(g).view("mrec-main")->visible);
    EXPECT_FALSE(Net(g).view("mrec-image")->visible);
}

TEST(AdsRemoved, OnlyTheRewardedUnitLoadsAndOffersStillPay) {
    // The callback writes the flag before the boot, so the manager already finds it when it would
    // request its first ads.
    Game g([](engine::SettingsStore& s) { s.SetString("RemoveAds", "true"); });
    // Counts requests rather than readiness, since a unit that was asked for and failed would also
    // be not ready.
    for (auto unit : {"inter-image", "inter-video", "inter-cp", "banner-main", "mrec-main",
                      "mrec-cp", "appopen-main"})
        EXPECT_EQ(Net(g).loadRequests(unit), 0) << unit;
    EXPECT_TRUE(Net(g).IsRewardedAdReady("rewarded-main"));
    Ads().ShowImageInterstitial();
    // A pause followed by a resume is what normally brings up the app-open ad.
    g.eng->app().SetPaused(true);
    g.eng->app().SetPaused(false);
    EXPECT_FALSE(Net(g).showingFullscreen());

    // Called without an argument, Coin_Change only reads the balance.
    int before = EconomySystemManager::instance->Coin_Change();
    EconomySystemManager::instance->WatchAndEarn();
    // WatchAndEarn asks first; the ad starts once the message box is answered with yes.
    UIManager::instance->messageBox()->ActionButtonYes();
    Net(g).FinishShowing(true);
    EXPECT_EQ(
        EconomySystemManager::instance->Coin_Change(),
        before +
            EconomySystemManager::instance->Economy->EconomyData.earnableItems.WatchAndWin.Coin);
}

// Any text other than "true" in some letter case, including an empty one, counts as not removed.
TEST(AdsRemoved, TheFlagReadsTrueOrFalseInAnyLetterCase) {
    Game g;
    struct Case {
        const char* text;
        bool removed;
    } cases[] = {{"true", true},   {"TRUE", true}, {"True", true},
                 {"false", false}, {"yes", false}, {"", false}};
    for (auto& c : cases) {
        g.eng->settings().SetString("RemoveAds", c.text);
        EXPECT_EQ(Ads().CheckRemoveAds(), c.removed) << c.text;
    }
    // A missing key is a different state from an empty saved text, so it is checked on its own.
    g.eng->settings().DeleteKey("RemoveAds");
    EXPECT_FALSE(Ads().CheckRemoveAds());
}

TEST(AdsRemoved, SavingTheFlagTakesTheBannersDownAndStopsInterstitials) {
    Game g;
    ASSERT_NE(Net(g).view("banner-main"), nullptr);
    // The banner shows as soon as it loads, drawn as a picture the pointer passes through.
    auto* banner =
        g.eng->world().FindPath(std::string("/") + AdNetwork::kViewsName + "/banner-main");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->activeInHierarchy());
    // The centre of the picture's own rectangle is a point where it would be hit if it took part
    // in raycasts.
    auto centre = banner->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    for (auto& hit : engine::ui::RaycastAll(g.eng->world(), centre))
        EXPECT_NE(hit.gameObject.get(), banner);

    // Puts the big banner up first, so that taking it down has something to hide.
    Ads().ShowBigBannerAd();
    Ads().SaveRemoveAds();
    g.Wait(1.f / 60.f);
    // The picture is switched off, so the pointer found earlier can still be read although the
    // view itself is gone.
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(g.eng->settings().GetString("RemoveAds"), "true");
    EXPECT_EQ(Net(g).view("banner-main"), nullptr);
    EXPECT_FALSE(Net(g).view("mrec-main")->visible);
    ASSERT_TRUE(Net(g).IsInterstitialReady("inter-image"));  // stays loaded, never shown
    Ads().ShowImageInterstitial();
    EXPECT_FALSE(Net(g).showingFullscreen());
}

TEST(AdsAppOpen, ReturningFromTheBackgroundShowsOneOnlyWhenReady) {
    // The key ends in a unit name, so the setting holds for that unit alone.
    Game g([](engine::SettingsStore& s) { s.SetString("LocalAds.Fill.appopen-main", "nofill"); });
    g.eng->app().SetPaused(true);
    g.eng->app().SetPaused(false);
    EXPECT_FALSE(Net(g).showingFullscreen());
    EXPECT_EQ(Events(g, "ad|Show|AppOpen|AppOpen"), 0);

    // Deleting the unit's own key restores the normal fill; the load is then requested directly
    // instead of waiting for a retry.
    g.eng->settings().DeleteKey("LocalAds.Fill.appopen-main");
    Net(g).LoadAppOpenAd("appopen-main");
    g.Wait(0.1f);
    g.eng->app().SetPaused(true);
    g.eng->app().SetPaused(false);
    EXPECT_TRUE(Net(g).showingFullscreen());
    EXPECT_EQ(Events(g, "ad|Show|AppOpen|AppOpen"), 1);
    int before = Net(g).loadRequests("appopen-main");
    // CloseShowing is refused until the countdown has run, so this wait comes first.
    g.Wait(5.1f);
    Net(g).CloseShowing();
    EXPECT_EQ(Net(g).loadRequests("appopen-main"), before + 1);  // dismissed: loaded again
}

TEST(AdsAnalytics, RevenueEventsCarryTheFiveFields) {
    Game g;
    Ads().ShowRewardedAd();
    Net(g).FinishShowing(false);
    auto rows = g.eng->settings().ReadOutbox(Analytics::Of(*g.eng)->firstRowOfRun());
    auto it = std::find_if(rows.begin(), rows.end(), [](auto& r) {
        // Searches the raw payload with the quotes included, so only complete JSON strings match
        // and revenue rows of other formats are passed over.
        return r.kind == "ad" && r.payload.find("\"RewardReceived\"") != std::string::npos &&
               r.payload.find("\"RewardedVideo\"") != std::string::npos;
    });
    ASSERT_NE(it, rows.end());
    auto p = engine::Json::parse(it->payload);
    EXPECT_EQ(p["sdk"], AdsManager::kSdkName);
    EXPECT_EQ(p["placement"], "Rewarded Video");
    EXPECT_EQ(p["fields"].size(), 5u);
    EXPECT_EQ(p["fields"]["Ad AdUnitIdentifier"], "rewarded-main");
    EXPECT_DOUBLE_EQ(p["fields"]["Ad Revenue"].get<double>(), 0.002);
    EXPECT_EQ(p["merge"], false);
}

TEST(AdsAnalytics, EventsQueueInOrderWithTimeStampsAndASecondManagerRemovesItself) {
    Game g;
    auto* first = AnalyticsManager::instance.get();
    first->GA_Start_Level("-Story-0");
    first->SendDesignEvent("Mode_Selected_Tank ");
    first->GA_Complete_Level("-Story-0");
    first->SendPurchaseEvents(40, "Shelf");

    auto& extra = g.eng->world().CreateObject("AnalyticsManager2");
    extra.AddComponent<AnalyticsManager>();
    // Lets the second manager start, find the slot taken and be removed from the world.
    g.Wait(0.1f);
    EXPECT_EQ(AnalyticsManager::instance.get(), first);
    EXPECT_FALSE(g.eng->world().Find("AnalyticsManager2"));
    EXPECT_EQ(Analytics::Of(*g.eng)->initializeCalls(), 2);  // the leaving copy asked too

    auto events = Analytics::Of(*g.eng)->EventsThisRun();
    std::vector<std::string> mine;
    // Ads report events of their own during the boot, so they are filtered out before the exact
    // comparison.
    for (auto& e : events)
        if (!e.starts_with("ad|")) mine.push_back(e);
    // The level calls put "Level-" in front of the given name, hence the double dash, and the
    // trailing space of the design event is kept as sent.
    EXPECT_EQ(mine, (std::vector<std::string>{
                        "progression|start|Level--Story-0", "design|Mode_Selected_Tank ",
                        "progression|complete|Level--Story-0", "purchase|Coins|40|Shelf"}));
    auto rows = g.eng->settings().ReadOutbox();
    for (size_t i = 1; i < rows.size(); ++i) {
        // Ids must rise strictly, while two events may share the same time stamp.
        EXPECT_GT(rows[i].id, rows[i - 1].id);
        EXPECT_GE(rows[i].time, rows[i - 1].time);
    }
    EXPECT_GT(rows.back().time, 1.6e9);  // Unix seconds
}
