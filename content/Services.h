#pragma once
// The run-wide service managers (wallet, audio, ads, analytics), the platform services behind
// them, and the hooks scripts use to see analytics and steer the ad network.
//
// Scripts: the local ad network answers "fill" unless told otherwise, so interstitials offered
// between screens appear as a full-screen overlay ("LocalAdOverlay") that takes the input until
// it is closed (`ads close`, its close button after 5 s, or by itself after 30 s). A script that
// is not about ads can start with `ads nofill`. Network settings keys: see AdNetwork.h.
//
// Wiring for the main-menu builder: call AddServiceManagers(parent) inside the scene builder
// (it runs in one construction, so the managers wake after everything is in place), then set
// these fields of the EconomySystemManager found below `parent`
// (parent.GetComponentInChildren<game::EconomySystemManager>(true)) to the top bar:
//     MoneyText      the cash label      (shows "$10" on a fresh install)
//     GemText        the gem label       (the bare number: gems are not money)
//     ShopLevelText  the shop-level label ("Shop Level : 1")
//     DayCountText   the day label        ("Day : 1")
//     CoinPrefab     the coin effect object shown while a balance counts up (may stay unset)
// The labels should live with the run-wide managers (kept across scene loads), since the
// wallet is created once per run.

#include "platform/engine/Engine.h"

#include <string>
#include <vector>

namespace game {

// Creates, as children of `parent`, the objects "AudioManager" (AudioManager + its two audio
// sources, every clip field set), "EconomySystemManager" (EconomySystemManager with the
// economy data asset, and EconomySystem), "AdsManager" (AdsManager with AdsData, and its
// ImageInterstitalAD overlay, inactive) and "AnalyticsManager" (AnalyticsManager).
// Each manager keeps its root across scene loads; a second copy removes itself.
void AddServiceManagers(engine::GameObject& parent);

// Adds the ad network and analytics services to the engine (once), sets up the mixer groups
// and exposed parameters and registers the sound clips ("Sounds/<field name>").
void AddGameServices(engine::Engine& eng);

// Analytics events of this run for `expect event`: "design|NAME",
// "progression|start|NAME" / "progression|complete|NAME" / "progression|fail|NAME",
// "ad|ACTION|TYPE|PLACEMENT" with ACTION one of Show, Loaded, FailedShow, Clicked,
// RewardReceived and TYPE one of Banner, Interstitial, RewardedVideo, AppOpen (e.g.
// "ad|Show|RewardedVideo|Rewarded Video"), "purchase|CURRENCY|AMOUNT|ITEMTYPE".
std::vector<std::string> AnalyticsEventsForScripts(engine::Engine& eng);

// The script's `ads` command: fill | nofill | failload | faildisplay set how the network
// answers from now on (kept in the settings store, so also before `start`); reward | close
// finish the full-screen ad on screen with or without its reward.
bool AdsScriptCommand(engine::Engine& eng, const std::string& what, std::string& err);

}  // namespace game
