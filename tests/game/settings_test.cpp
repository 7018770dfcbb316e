// Settings and consent against the engine: the quality level the renderer is given, and what
// the ad and analytics services learn of the player's consent.

#include "spine_fixture.h"

#include "ui/SettingHandler.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

namespace {

using spine_test::Advance;
using spine_test::BootedGame;

// Finds the screen by its scene path, so the test drives the handler that booting built. The
// reference is good only while that engine lives.
game::SettingHandler& Settings(engine::Engine& eng) {
    auto* go = eng.world().FindPath("/GameUI/Popups/Settings");
    EXPECT_NE(go, nullptr);
    return *go->GetComponent<game::SettingHandler>();
}

TEST(SettingsQuality, EachLevelReachesTheRendererAndOthersChangeNothing) {
    BootedGame g;
    auto& app = g.eng->app();
    auto& screen = Settings(*g.eng);
    struct Case {
        int level;
        int expectApp;
    };
    // Valid levels go through; anything else leaves the last level in place.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{1, 1}, Case{3, 1}, Case{-1, 1}, Case{99, 1}}) {
        // One screen runs through all cases in order, so each refused level has to keep what the
        // last valid one set: after 0, 2 and 1, the inputs 3, -1 and 99 must all read back 1.
        screen.SetQuality(c.level);
        EXPECT_EQ(app.qualityLevel, c.expectApp) << "SetQuality(" << c.level << ")";
    }
    // The screen's own record must agree with the app: a refused level may not move the selected
    // entry or its button either.
    EXPECT_EQ(static_cast<int>(screen.currentQuality.type), 1);
    EXPECT_EQ(screen.currentQuality.QualityButton.get(), screen.mediumQuality.QualityButton.get());
}

TEST(SettingsQuality, TheSavedLevelIsAppliedAtStart) {
    engine::EngineConfig cfg = spine_test::Config();
    // Two different values, since a fixed default could match one of them but not both.
    for (int saved : {0, 1}) {
        engine::Engine eng(cfg);
        // Written before Boot, because the test never calls SetQuality and the level has to come
        // from the stored text.
        eng.settings().SetString("GameData", "{\"Quality\":" + std::to_string(saved) + "}");
        game::Boot(eng);
        Advance(eng, 0.1f);
        EXPECT_EQ(eng.app().qualityLevel, saved);
        eng.Shutdown();
    }
}

TEST(Consent, AnalyticsSendsNothingRecordedBeforeConsentAndAdsLearnIt) {
    BootedGame g;
    auto* ads = engine::services::AdNetwork::Of(*g.eng);
    auto* analytics = engine::services::Analytics::Of(*g.eng);
    ASSERT_TRUE(ads && analytics);
    EXPECT_FALSE(ads->hasUserConsent());
    EXPECT_FALSE(analytics->consented());
    analytics->AddDesignEvent("BeforeConsent");
    EXPECT_TRUE(analytics->ReadyToSend().empty()) << "nothing may leave before consent";

    auto* form = g.eng->world().FindPath("/GameUI/Menus/MainMenu/ConcentForm");
    ASSERT_NE(form, nullptr);
    // No frame runs after this call, so both services must have the consent by the time it
    // returns.
    form->GetComponent<game::ConcentForm>()->SaveData();
    EXPECT_TRUE(ads->hasUserConsent());
    EXPECT_TRUE(analytics->consented());
    analytics->AddDesignEvent("AfterConsent");
    auto ready = analytics->ReadyToSend();
    // One event, not two: consent given later does not release what was recorded earlier. The
    // assertion also guards the access to ready[0].
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_NE(ready[0].payload.find("AfterConsent"), std::string::npos);
    // Scripts and debugging still see every event of the run.
    auto all = analytics->EventsThisRun();
    EXPECT_NE(std::find(all.begin(), all.end(), "design|BeforeConsent"), all.end());
}

}  // namespace
