/*
 * Turns network callbacks into load, show, reward and analytics steps for the game's ad formats.
 * Awake claims the shared instance and calls Init, which starts the network; the ad formats wait
 * for OnSdkInitialized, which requests the first ads. From then on the interstitial and rewarded
 * formats run in a loop of load, show, hidden or failed, then load again, with retryAttempt as the
 * one back-off counter they share. ImageInterstitalAD, at the end, takes the two ordinary banners
 * away while its overlay is enabled and brings them back when it is disabled.
 */
#include "ads/AdsManager.h"

#include "core/Singleton.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace game {

using engine::services::AdAction;
using engine::services::AdNetwork;
using engine::services::AdType;
using engine::services::Analytics;

namespace {

// Placement labels sent with the analytics events. They are part of the reported data, so changing
// the spelling of one starts a new placement in the reports instead of continuing the old one.
constexpr const char* kBanner = "Banner";
constexpr const char* kBigBanner = "Big Banner";
constexpr const char* kBigImageBanner = "Big Image Banner";
constexpr const char* kAppOpen = "AppOpen";
constexpr const char* kImageInterstitial = "Image Interstitial";
constexpr const char* kVideoInterstitial = "Video Interstitial";
constexpr const char* kRewardedVideo = "Rewarded Video";
constexpr const char* kCPBanner = "CP Banner";
constexpr const char* kCPInterstitial = "CP Interstitial";

std::string Lower(std::string s) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// ---- data ----
#define SM_ADS_FIELD(Prop, Field, Type, Def)               \
    Type AdsManager::Prop() {                              \
        return AndroidAdData ? AndroidAdData->Field : Def; \
    }
// Each line expands to one getter that reads AndroidAdData at the time of the call, so replacing
// the asset takes effect on the next call with nothing cached. Without an asset the getter returns
// the default in the last argument, for example BottomCenter for bannerPosition, so callers need
// no null check of their own.
SM_ADS_FIELD(AppOpenAdUnitId, AppOpen_AdID, std::string, "")
SM_ADS_FIELD(bannerPosition, BannerPosition, engine::services::BannerPosition,
             engine::services::BannerPosition::BottomCenter)
SM_ADS_FIELD(bannerAdUnitId, Banner_AdID, std::string, "")
SM_ADS_FIELD(BigBannerPosition, BigBannerPosition, engine::services::AdViewPosition,
             engine::services::AdViewPosition::BottomLeft)
SM_ADS_FIELD(BigBannerAdUnitId, BigBanner_AdID, std::string, "")
SM_ADS_FIELD(BigImageBannerPosition, BigImageBannerPosition, engine::services::AdViewPosition,
             engine::services::AdViewPosition::Centered)
SM_ADS_FIELD(BigImageBannerAdUnitId, BigImageBanner_AdID, std::string, "")
SM_ADS_FIELD(CPBannerPosition, CPBannerPosition, engine::services::AdViewPosition,
             engine::services::AdViewPosition::TopCenter)
SM_ADS_FIELD(CPBannerAdUnitId, CrossPromotionBannerID, std::string, "")
SM_ADS_FIELD(InterstitalImageAdUnitId, Interstitial_Image_AdID, std::string, "")
SM_ADS_FIELD(InterstitalVideoAdUnitId, Interstitial_Video_AdID, std::string, "")
SM_ADS_FIELD(InterstitalCPAdUnitId, CrossPromotionInterstitalID, std::string, "")
SM_ADS_FIELD(RewardedadUnitId, Rewarded_AdID, std::string, "")
#undef SM_ADS_FIELD

AdNetwork* AdsManager::Network() {
    // Looked up afresh on every call, and null when the engine has no ad network. Callers test the
    // result before using it, which lets the game run in a build without ads.
    return AdNetwork::Of(engine());
}

// The exponent is clamped to 0..6 before the power is taken: 1 failure gives 2 s, 3 give 8 s, 6
// give 64 s, and 10 still give 64 s. A negative count is treated as 0 and gives 1 s.
float AdsManager::RetryDelay(int attempts) {
    return static_cast<float>(std::pow(2.0, std::min(6, std::max(0, attempts))));
}

// Common exit for the plain ad events. When the engine has no analytics service the event is
// dropped silently, so ad handling never depends on analytics being there.
void AdsManager::SendAd(AdAction action, AdType type, const char* placement) {
    if (auto* a = Analytics::Of(engine())) a->AddAdEvent(action, type, kSdkName, placement);
}

// Reports what an impression earned, with the details as custom fields. It goes out under the
// RewardReceived action even for banners and interstitials, so in analytics that action with these
// fields means ad income and not a reward paid to the player.
void AdsManager::SendRevenue(AdType type, const char* placement, const AdInfo& info) {
    auto* a = Analytics::Of(engine());
    if (!a) return;
    engine::services::CustomFields fields{{"Ad Placement", info.Placement},
                                          {"Ad NetworkPlacement", info.NetworkPlacement},
                                          {"Ad Revenue", info.Revenue},
                                          {"Ad NetworkName", info.NetworkName},
                                          {"Ad AdUnitIdentifier", info.AdUnitIdentifier}};
    a->AddAdEvent(AdAction::RewardReceived, type, kSdkName, placement, fields, false);
}

// The prefix is itself a format string, with {0} for the revenue and {1} for the placement. A
// revenue of 0.01 and the placement "menu" turn the banner prefix into "Test Log Banner-> Revenue
// : 0.01 --- Placement : menu ", and the remaining fields are appended to that.
void AdsManager::LogLoaded(const char* prefix, const AdInfo& info) {
    // fmt::runtime is needed because the prefix arrives as a parameter and can't be checked at
    // compile time. A malformed prefix therefore shows up only when this line runs, as a
    // fmt::format_error.
    std::string line = fmt::format(fmt::runtime(prefix), info.Revenue, info.Placement);
    line += " NetworkName :" + info.NetworkName;
    line += " -- Creative Identifier: " + info.CreativeIdentifier;
    line += " -- DspName : " + info.DspName;
    line += " -- AdFormat : " + info.AdFormat;
    engine().log().Write(std::move(line));
}

// ---- remove-ads flag ----
bool AdsManager::CheckRemoveAds() {
    // A missing key reads as "false", so ads are on by default. Lower makes the comparison ignore
    // case: "True" becomes "true" and counts as removed, while other spellings such as "1" or
    // "yes" leave ads on.
    return Lower(engine().settings().GetString(kRemoveAdsKey, "false")) == "true";
}

// Takes the visible banners down at once and then stores the flag. The show methods that honour it
// call CheckRemoveAds each time, so ads that are already loaded stay unshown from here on without
// a restart. The removeAds field is not touched; the stored setting carries the purchase.
void AdsManager::SaveRemoveAds() {
    if (auto* n = Network()) n->DestroyBanner(bannerAdUnitId());
    HideBigBannerAd();
    engine().settings().MarkUrgent(kRemoveAdsKey);  // a purchase: commit at once
    engine().settings().SetString(kRemoveAdsKey, "true");
}

// The returned pointer is borrowed: the manager's shared_ptr owns the data, so use it right away
// and don't keep it beyond the life of the manager or a change of its asset.
const AdsData* AdsManager::RunningAdData() {
    auto a = instance;
    return a ? a->AndroidAdData.get() : nullptr;
}

// ---- creation ----
void AdsManager::Awake() {
    // When the claim fails, this component must not go on: a second manager would subscribe and
    // start the network again beside the one that holds the instance.
    if (!ClaimInstance(*this, instance, true)) return;
    // The flag keeps the pause handler registered at most once and tells OnDestroy whether there
    // is anything to remove.
    if (!subscribedPause_) {
        engine().app().onPause.Add(this, &AdsManager::OnPause);
        subscribedPause_ = true;
    }
    Init();
}

// Undoes the registrations so that neither the network nor the app calls into a destroyed
// component.
void AdsManager::OnDestroy() {
    if (auto* n = Network()) n->RemoveOwner(this);
    if (subscribedPause_) engine().app().onPause.Remove(this, &AdsManager::OnPause);
    subscribedPause_ = false;
    // Only the manager that holds the instance clears it. One that lost the claim in Awake also
    // ends up here and must leave the running manager in place.
    if (instance.get() == this) instance.reset();
}

void AdsManager::OnPause(bool paused) {
    // paused is false on the return to the foreground, the moment an app-open ad is offered. If
    // none is ready, ShowAppOpenAdIfReady does nothing and the player goes straight back to the
    // game.
    if (!paused && !CheckRemoveAds()) ShowAppOpenAdIfReady();
}

void AdsManager::Init() {
    engine().log().Info("DDD");
    auto* n = Network();
    if (!n) {
        engine().log().Info("Ads: no ad network in this build");
        return;
    }
    // Removing this owner first makes Init repeatable: however often it runs, OnSdkInitialized
    // stays registered once. The handler is added before Initialize so that a network that reports
    // completion during that call is still heard.
    n->initialized.RemoveOwner(this);
    n->initialized.Add(this, &AdsManager::OnSdkInitialized);
    n->Initialize();
}

void AdsManager::OnSdkInitialized() {
    // With ads removed, rewarded video is still set up, since the player asks for it in exchange
    // for a reward. The other formats are neither created nor loaded on this path.
    if (CheckRemoveAds() || removeAds) {
        InitializeRewardedAds();
        return;
    }
    auto* n = Network();
    if (!subscribedAppOpen_) {
        n->AppOpen.hidden.Add(this, &AdsManager::OnAppOpenDismissedEvent);
        subscribedAppOpen_ = true;
    }
    ShowAppOpenAdIfReady();
    // Nothing is ready at the very start; ask for the first app-open ad so that a return to
    // the foreground can show one.
    n->LoadAppOpenAd(AppOpenAdUnitId());
    InitializeImageInterstitialAds();
    InitializeVideoInterstitialAds();
    InitializeBigBannerAds();
    InitializeBannerAds();
    InitializeRewardedAds();
    InitializeCPBannerAds();
    InitializeCPInterstitialAds();
}

// ---- banner ----
void AdsManager::InitializeBannerAds() {
    auto* n = Network();
    if (!n) return;
    // Creation runs on every call, because HideBannerAd destroys the banner and not just hides it;
    // after a hide, this method is the way to get it back. The background is set again each time,
    // to opaque black.
    n->CreateBanner(bannerAdUnitId(), bannerPosition());
    n->SetBannerBackgroundColor(bannerAdUnitId(), engine::Color{0.f, 0.f, 0.f, 1.f});
    // Handlers are added on the first call only. ImageInterstitalAD::OnDisable calls this method
    // again each time the overlay closes, and repeated Adds would pile up handlers and repeat
    // their reports.
    if (subscribedBanner_) return;
    subscribedBanner_ = true;
    n->Banner.loaded.Add(this, &AdsManager::OnBannerAdLoadedEvent);
    n->Banner.loadFailed.Add(this, &AdsManager::OnBannerAdLoadFailedEvent);
    n->Banner.clicked.Add(this, &AdsManager::OnBannerAdClickedEvent);
    n->Banner.revenuePaid.Add(this, &AdsManager::OnBannerAdRevenuePaidEvent);
    n->Banner.expanded.Add(this, &AdsManager::OnBannerAdExpandedEvent);
    n->Banner.collapsed.Add(this, &AdsManager::OnBannerAdCollapsedEvent);
}

void AdsManager::ShowBannerAd() {
    auto* n = Network();
    if (!n) return;
    n->ShowBanner(bannerAdUnitId());
    SendAd(AdAction::Show, AdType::Banner, kBanner);
}

void AdsManager::HideBannerAd() {
    // Destroys the banner, unlike the hide methods of the larger formats, which keep theirs.
    // ShowBannerAd alone is not the counterpart; call InitializeBannerAds to create the banner
    // again.
    if (auto* n = Network()) n->DestroyBanner(bannerAdUnitId());
}

void AdsManager::OnBannerAdLoadedEvent(std::string, AdInfo adInfo) {
    // The banner is shown from its own loaded event, so InitializeBannerAds is enough to bring it
    // on screen. It also means that the Show event reaches analytics before the Loaded event of
    // the same load.
    ShowBannerAd();
    LogLoaded("Test Log Banner-> Revenue : {0} --- Placement : {1} ", adInfo);
    SendAd(AdAction::Loaded, AdType::Banner, kBanner);
}
void AdsManager::OnBannerAdLoadFailedEvent(std::string, ErrorInfo) {
    SendAd(AdAction::FailedShow, AdType::Banner, kBanner);
}
void AdsManager::OnBannerAdClickedEvent(std::string, AdInfo) {}
void AdsManager::OnBannerAdRevenuePaidEvent(std::string, AdInfo adInfo) {
    SendRevenue(AdType::Banner, kBanner, adInfo);
}
void AdsManager::OnBannerAdExpandedEvent(std::string, AdInfo) {}
void AdsManager::OnBannerAdCollapsedEvent(std::string, AdInfo) {}

// ---- big banner ----
void AdsManager::InitializeBigBannerAds() {
    auto* n = Network();
    if (!n) return;
    // The view is requested on every call, while the handlers below are added just once. Nothing
    // is displayed yet: ShowBigBannerAd has to be called for that.
    n->CreateMRec(BigBannerAdUnitId(), BigBannerPosition());
    if (subscribedBigBanner_) return;
    subscribedBigBanner_ = true;
    n->MRec.loaded.Add(this, &AdsManager::OnBigBannerAdLoadedEvent);
    n->MRec.loadFailed.Add(this, &AdsManager::OnBigBannerAdLoadFailedEvent);
    n->MRec.clicked.Add(this, &AdsManager::OnBigBannerAdClickedEvent);
    n->MRec.revenuePaid.Add(this, &AdsManager::OnBigBannerAdRevenuePaidEvent);
    n->MRec.expanded.Add(this, &AdsManager::OnBigBannerAdExpandedEvent);
    n->MRec.collapsed.Add(this, &AdsManager::OnBigBannerAdCollapsedEvent);
}

void AdsManager::ShowBigBannerAd() {
    // The stored flag is checked here as well as at start-up, because the overlay's OnDisable
    // calls this method after each close, possibly after a purchase made in the same session.
    if (CheckRemoveAds()) return;
    auto* n = Network();
    if (!n) return;
    n->ShowMRec(BigBannerAdUnitId());
    SendAd(AdAction::Show, AdType::Banner, kBigBanner);
}

void AdsManager::HideBigBannerAd() {
    if (auto* n = Network()) n->HideMRec(BigBannerAdUnitId());
}

void AdsManager::OnBigBannerAdLoadedEvent(std::string, AdInfo adInfo) {
    LogLoaded("Test Log BigBanner-> Revenue : {0} --- Placement : {1} ", adInfo);
    SendAd(AdAction::Loaded, AdType::Banner, kBigBanner);
}
void AdsManager::OnBigBannerAdLoadFailedEvent(std::string, ErrorInfo) {
    SendAd(AdAction::FailedShow, AdType::Banner, kBigBanner);
}
void AdsManager::OnBigBannerAdClickedEvent(std::string, AdInfo) {
    SendAd(AdAction::Clicked, AdType::Banner, kBigBanner);
}
void AdsManager::OnBigBannerAdRevenuePaidEvent(std::string, AdInfo adInfo) {
    SendRevenue(AdType::Banner, kBigBanner, adInfo);
}
void AdsManager::OnBigBannerAdExpandedEvent(std::string, AdInfo) {}
void AdsManager::OnBigBannerAdCollapsedEvent(std::string, AdInfo) {}

// ---- big image banner ----
void AdsManager::InitializeBigImageBannerAds() {
    auto* n = Network();
    if (!n) return;
    n->CreateMRec(BigImageBannerAdUnitId(), BigImageBannerPosition());
    if (subscribedBigImage_) return;
    subscribedBigImage_ = true;
    n->MRec.loaded.Add(this, &AdsManager::OnBigImageBannerAdLoadedEvent);
    n->MRec.loadFailed.Add(this, &AdsManager::OnBigImageBannerAdLoadFailedEvent);
    n->MRec.clicked.Add(this, &AdsManager::OnBigImageBannerAdClickedEvent);
    n->MRec.revenuePaid.Add(this, &AdsManager::OnBigImageBannerAdRevenuePaidEvent);
    n->MRec.expanded.Add(this, &AdsManager::OnBigImageBannerAdExpandedEvent);
    n->MRec.collapsed.Add(this, &AdsManager::OnBigImageBannerAdCollapsedEvent);
}

void AdsManager::ShowBigImageBannerAd() {
    if (CheckRemoveAds()) return;
    auto* n = Network();
    if (!n) return;
    n->ShowMRec(BigImageBannerAdUnitId());
    // The ad view and the overlay object are switched together. Enabling the overlay runs
    // ImageInterstitalAD::OnEnable, which takes the other two banners off the screen. Without an
    // overlay assigned, the ad is shown on its own.
    if (auto* overlay = imageInterstitalAD.get()) overlay->gameObject().SetActive(true);
    SendAd(AdAction::Show, AdType::Banner, kBigImageBanner);
}

void AdsManager::HideBigImageBannerAd() {
    if (auto* n = Network()) n->HideMRec(BigImageBannerAdUnitId());
    // Disabling the overlay runs ImageInterstitalAD::OnDisable, which brings the ordinary banners
    // back. The image banner is hidden first, so the two don't overlap.
    if (auto* overlay = imageInterstitalAD.get()) overlay->gameObject().SetActive(false);
}

void AdsManager::OnBigImageBannerAdLoadedEvent(std::string, AdInfo adInfo) {
    LogLoaded("Test Log BigImage-> Revenue : {0} --- Placement : {1} ", adInfo);
    SendAd(AdAction::Loaded, AdType::Banner, kBigImageBanner);
}
void AdsManager::OnBigImageBannerAdLoadFailedEvent(std::string, ErrorInfo) {
    SendAd(AdAction::FailedShow, AdType::Banner, kBigImageBanner);
}
void AdsManager::OnBigImageBannerAdClickedEvent(std::string, AdInfo) {
    SendAd(AdAction::Clicked, AdType::Banner, kBigImageBanner);
}
void AdsManager::OnBigImageBannerAdRevenuePaidEvent(std::string, AdInfo adInfo) {
    SendRevenue(AdType::Banner, kBigImageBanner, adInfo);
}
void AdsManager::OnBigImageBannerAdExpandedEvent(std::string, AdInfo) {}
void AdsManager::OnBigImageBannerAdCollapsedEvent(std::string, AdInfo) {}

// ---- app-open ----
void AdsManager::ShowAppOpenAdIfReady() {
    auto* n = Network();
    // An ad that isn't ready is skipped without any waiting, and no load is started here. The next
    // one is requested by OnSdkInitialized or after a dismissal.
    if (!n || !n->IsAppOpenAdReady(AppOpenAdUnitId())) return;
    n->ShowAppOpenAd(AppOpenAdUnitId());
    SendAd(AdAction::Show, AdType::AppOpen, kAppOpen);
}

void AdsManager::OnAppOpenDismissedEvent(std::string, AdInfo) {
    // An app-open ad is used up by one showing, so the next is requested as soon as this one
    // closes, ready for a later return to the foreground.
    if (auto* n = Network()) n->LoadAppOpenAd(AppOpenAdUnitId());
}

// ---- image interstitial ----
void AdsManager::InitializeImageInterstitialAds() {
    auto* n = Network();
    if (!n) return;
    // Handlers go in before the first load, so that its result can't arrive unheard, and only
    // once, so that calling this method again just requests another load.
    if (!subscribedInterstitial_) {
        subscribedInterstitial_ = true;
        auto& cb = n->Interstitial;
        cb.loaded.Add(this, &AdsManager::OnImageInterstitialLoadedEvent);
        cb.loadFailed.Add(this, &AdsManager::OnImageInterstitialLoadFailedEvent);
        cb.displayed.Add(this, &AdsManager::OnImageInterstitialDisplayedEvent);
        cb.displayFailed.Add(this, &AdsManager::OnImageInterstitialDisplayFailedEvent);
        cb.clicked.Add(this, &AdsManager::OnImageInterstitialClickedEvent);
        cb.hidden.Add(this, &AdsManager::OnImageInterstitialHiddenEvent);
        cb.revenuePaid.Add(this, &AdsManager::OnImageInterstitialRevenuePaidEvent);
    }
    LoadImageInterstitial();
}

void AdsManager::LoadImageInterstitial() {
    if (auto* n = Network()) n->LoadInterstitial(InterstitalImageAdUnitId());
}

void AdsManager::ShowImageInterstitial() {
    if (CheckRemoveAds() || removeAds) return;
    auto* n = Network();
    // When no ad is ready the call ends silently and starts no load. It relies on the load
    // requested at set-up, after the previous ad closed, or by a scheduled retry.
    if (!n || !n->IsInterstitialReady(InterstitalImageAdUnitId())) return;
    n->ShowInterstitial(InterstitalImageAdUnitId());
    SendAd(AdAction::Show, AdType::Interstitial, kImageInterstitial);
}

void AdsManager::OnImageInterstitialLoadedEvent(std::string, AdInfo adInfo) {
    LogLoaded("Test Log -> Revenue : {0} --- Placement : {1} ", adInfo);
    SendAd(AdAction::Loaded, AdType::Interstitial, kImageInterstitial);
    // A successful load ends the run of failures, so the next failure starts again from the
    // shortest wait.
    retryAttempt = 0;
}
void AdsManager::OnImageInterstitialLoadFailedEvent(std::string, ErrorInfo) {
    SendAd(AdAction::FailedShow, AdType::Interstitial, kImageInterstitial);
    // The counter is raised before the delay is computed, so starting from 0 the first retry comes
    // after 2 s, the second after 4 s and the third after 8 s, up to 64 s. There is no limit on
    // the number of retries.
    ++retryAttempt;
    Invoke(&AdsManager::LoadImageInterstitial, RetryDelay(retryAttempt));
}
void AdsManager::OnImageInterstitialDisplayedEvent(std::string, AdInfo) {}
void AdsManager::OnImageInterstitialDisplayFailedEvent(std::string, ErrorInfo, AdInfo) {
    SendAd(AdAction::FailedShow, AdType::Interstitial, kImageInterstitial);
    // A display failure reloads at once, without the back-off: the load itself had worked, so the
    // growing wait for failed loads doesn't apply.
    LoadImageInterstitial();
}
void AdsManager::OnImageInterstitialClickedEvent(std::string, AdInfo) {}
void AdsManager::OnImageInterstitialHiddenEvent(std::string, AdInfo) {
    LoadImageInterstitial();
}
void AdsManager::OnImageInterstitialRevenuePaidEvent(std::string, AdInfo adInfo) {
    SendRevenue(AdType::Interstitial, kImageInterstitial, adInfo);
}

// ---- video interstitial ----
void AdsManager::InitializeVideoInterstitialAds() {
    auto* n = Network();
    if (!n) return;
    // Same scheme as the image interstitial, with its own flag and ad unit id: subscribe once,
    // then load on every call.
    if (!subscribedVideo_) {
        subscribedVideo_ = true;
        auto& cb = n->Interstitial;
        cb.loaded.Add(this, &AdsManager::OnVideoInterstitialLoadedEvent);
        cb.loadFailed.Add(this, &AdsManager::OnVideoInterstitialLoadFailedEvent);
        cb.displayed.Add(this, &AdsManager::OnVideoInterstitialDisplayedEvent);
        cb.displayFailed.Add(this, &AdsManager::OnVideoInterstitialDisplayFailedEvent);
        cb.clicked.Add(this, &AdsManager::OnVideoInterstitialClickedEvent);
        cb.hidden.Add(this, &AdsManager::OnVideoInterstitialHiddenEvent);
        cb.revenuePaid.Add(this, &AdsManager::OnVideoInterstitialRevenuePaidEvent);
    }
    LoadVideoInterstitial();
}

void AdsManager::LoadVideoInterstitial() {
    if (auto* n = Network()) n->LoadInterstitial(InterstitalVideoAdUnitId());
}

void AdsManager::ShowVideoInterstitial() {
    // Either switch blocks the ad: the stored purchase flag or the removeAds field set on the
    // component. Both are read on each call, so a change counts from the next request on.
    if (CheckRemoveAds() || removeAds) return;
    auto* n = Network();
    if (!n || !n->IsInterstitialReady(InterstitalVideoAdUnitId())) return;
    n->ShowInterstitial(InterstitalVideoAdUnitId());
    SendAd(AdAction::Show, AdType::Interstitial, kVideoInterstitial);
}

void AdsManager::OnVideoInterstitialLoadedEvent(std::string, AdInfo adInfo) {
    LogLoaded("Test Log Inter Video-> Revenue : {0} --- Placement : {1} ", adInfo);
    SendAd(AdAction::Loaded, AdType::Interstitial, kVideoInterstitial);
    retryAttempt = 0;
}
void AdsManager::OnVideoInterstitialLoadFailedEvent(std::string, ErrorInfo) {
    SendAd(AdAction::FailedShow, AdType::Interstitial, kVideoInterstitial);
    ++retryAttempt;
    Invoke(&AdsManager::LoadVideoInterstitial, RetryDelay(retryAttempt));
}
void AdsManager::OnVideoInterstitialDisplayedEvent(std::string, AdInfo) {}
void AdsManager::OnVideoInterstitialDisplayFailedEvent(std::string, ErrorInfo, AdInfo) {
    SendAd(AdAction::FailedShow, AdType::Interstitial, kVideoInterstitial);
    LoadVideoInterstitial();
}
void AdsManager::OnVideoInterstitialClickedEvent(std::string, AdInfo) {}
void AdsManager::OnVideoInterstitialHiddenEvent(std::string, AdInfo) {
    // Closing an ad is the cue to fetch its successor, so that one can be ready by the next
    // ShowVideoInterstitial.
    LoadVideoInterstitial();
}
void AdsManager::OnVideoInterstitialRevenuePaidEvent(std::string, AdInfo adInfo) {
    SendRevenue(AdType::Interstitial, kVideoInterstitial, adInfo);
}

// ---- rewarded video ----
void AdsManager::InitializeRewardedAds() {
    auto* n = Network();
    if (!n) return;
    // OnSdkInitialized reaches this method with ads removed or not, so it depends on nothing that
    // the other formats set up.
    if (!subscribedRewarded_) {
        subscribedRewarded_ = true;
        auto& cb = n->Rewarded;
        cb.loaded.Add(this, &AdsManager::OnRewardedAdLoadedEvent);
        cb.loadFailed.Add(this, &AdsManager::OnRewardedAdLoadFailedEvent);
        cb.displayed.Add(this, &AdsManager::OnRewardedAdDisplayedEvent);
        cb.clicked.Add(this, &AdsManager::OnRewardedAdClickedEvent);
        cb.revenuePaid.Add(this, &AdsManager::OnRewardedAdRevenuePaidEvent);
        cb.hidden.Add(this, &AdsManager::OnRewardedAdHiddenEvent);
        cb.displayFailed.Add(this, &AdsManager::OnRewardedAdFailedToDisplayEvent);
        cb.rewardReceived.Add(this, &AdsManager::OnRewardedAdReceivedRewardEvent);
    }
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    if (auto* n = Network()) n->LoadRewardedAd(RewardedadUnitId());
}

void AdsManager::ShowRewardedAd() {
    // The offer's reward step leaves the slot here: it belongs to this ad only and pays at
    // most once. When no ad is ready the offer simply ends without paying.
    Callback offer = RewardUser;
    // The slot is emptied before the readiness check below, so an offer that finds no ad can't
    // leave its reward behind for a later one. Callers must set RewardUser again before every
    // call.
    RewardUser.Clear();
    auto* n = Network();
    if (!n || !n->IsRewardedAdReady(RewardedadUnitId())) return;
    // Stored before the ad is shown, so the step is already in place whenever the network reports
    // the reward. The lambda holds its own copy of the callback and is mutable because InvokeOnce
    // may change that copy.
    showingReward_ = [offer]() mutable { offer.InvokeOnce(); };
    n->ShowRewardedAd(RewardedadUnitId());
    SendAd(AdAction::Show, AdType::RewardedVideo, kRewardedVideo);
}

void AdsManager::OnRewardedAdLoadedEvent(std::string, AdInfo adInfo) {
    LogLoaded("Test Log Rewarded-> Revenue : {0} --- Placement : {1} ", adInfo);
    SendAd(AdAction::Loaded, AdType::RewardedVideo, kRewardedVideo);
    retryAttempt = 0;
}
void AdsManager::OnRewardedAdLoadFailedEvent(std::string, ErrorInfo) {
    SendAd(AdAction::FailedShow, AdType::RewardedVideo, kRewardedVideo);
    // Tells the listener that a rewarded load failed. This happens on every failed attempt,
    // including the background retries, so the listener must cope with being called repeatedly and
    // without an offer in progress.
    AdNotAvalible.Invoke();
    ++retryAttempt;
    Invoke(&AdsManager::LoadRewardedAd, RetryDelay(retryAttempt));
}
void AdsManager::OnRewardedAdDisplayedEvent(std::string, AdInfo) {}
void AdsManager::OnRewardedAdClickedEvent(std::string, AdInfo) {}
void AdsManager::OnRewardedAdRevenuePaidEvent(std::string, AdInfo adInfo) {
    SendRevenue(AdType::RewardedVideo, kRewardedVideo, adInfo);
}
void AdsManager::OnRewardedAdHiddenEvent(std::string, AdInfo) {
    // Drops a reward that was not earned, which is why closing the ad early pays nothing. This
    // relies on the network reporting the reward before the hidden event; in the opposite order
    // the step would already be gone.
    showingReward_ = nullptr;
    LoadRewardedAd();
}
void AdsManager::OnRewardedAdFailedToDisplayEvent(std::string, ErrorInfo, AdInfo) {
    SendAd(AdAction::FailedShow, AdType::RewardedVideo, kRewardedVideo);
    // The ad never appeared, so its reward step must go too, or the next reward event could pay
    // for it.
    showingReward_ = nullptr;
    LoadRewardedAd();
}
void AdsManager::OnRewardedAdReceivedRewardEvent(std::string, Reward, AdInfo) {
    // The slot is emptied before the step runs. A repeated reward event then finds nothing to pay,
    // and a step that itself starts a new rewarded ad keeps the new step it stored, which clearing
    // afterwards would wipe out.
    auto step = std::exchange(showingReward_, nullptr);
    if (step) step();
}

// ---- cross-promotion banner ----
void AdsManager::InitializeCPBannerAds() {
    auto* n = Network();
    if (!n) return;
    n->CreateMRec(CPBannerAdUnitId(), CPBannerPosition());
    // Just the load results are hooked for this placement, since it has no handlers for clicks,
    // revenue or expansion.
    if (subscribedCPBanner_) return;
    subscribedCPBanner_ = true;
    n->MRec.loaded.Add(this, &AdsManager::OnCPBannerAdLoadedEvent);
    n->MRec.loadFailed.Add(this, &AdsManager::OnCPBannerAdLoadFailedEvent);
}

void AdsManager::ShowCPBannerAd() {
    auto* n = Network();
    if (!n) return;
    // Showing is left to the caller: the loaded handler of this format only reports to analytics,
    // unlike that of the ordinary banner.
    n->ShowMRec(CPBannerAdUnitId());
    SendAd(AdAction::Show, AdType::Banner, kCPBanner);
}

void AdsManager::HideCPBannerAd() {
    if (auto* n = Network()) n->HideMRec(CPBannerAdUnitId());
}

void AdsManager::OnCPBannerAdLoadedEvent(std::string, AdInfo) {
    SendAd(AdAction::Loaded, AdType::Banner, kCPBanner);
}
void AdsManager::OnCPBannerAdLoadFailedEvent(std::string, ErrorInfo) {
    SendAd(AdAction::FailedShow, AdType::Banner, kCPBanner);
}

// ---- cross-promotion interstitial ----
void AdsManager::InitializeCPInterstitialAds() {
    auto* n = Network();
    if (!n) return;
    // Follows the other interstitials: subscribe once, before the load, and request an ad on every
    // call.
    if (!subscribedCPInterstitial_) {
        subscribedCPInterstitial_ = true;
        auto& cb = n->Interstitial;
        cb.loaded.Add(this, &AdsManager::OnCPInterstitialLoadedEvent);
        cb.loadFailed.Add(this, &AdsManager::OnCPInterstitialLoadFailedEvent);
        cb.displayed.Add(this, &AdsManager::OnCPInterstitialDisplayedEvent);
        cb.displayFailed.Add(this, &AdsManager::OnCPInterstitialDisplayFailedEvent);
        cb.clicked.Add(this, &AdsManager::OnCPInterstitialClickedEvent);
        cb.hidden.Add(this, &AdsManager::OnCPInterstitialHiddenEvent);
    }
    LoadCPInterstitial();
}

void AdsManager::LoadCPInterstitial() {
    if (auto* n = Network()) n->LoadInterstitial(InterstitalCPAdUnitId());
}

void AdsManager::ShowCPInterstitial() {
    auto* n = Network();
    if (!n || !n->IsInterstitialReady(InterstitalCPAdUnitId())) return;
    n->ShowInterstitial(InterstitalCPAdUnitId());
    SendAd(AdAction::Show, AdType::Interstitial, kCPInterstitial);
}

void AdsManager::OnCPInterstitialLoadedEvent(std::string, AdInfo) {
    SendAd(AdAction::Loaded, AdType::Interstitial, kCPInterstitial);
    retryAttempt = 0;
}
void AdsManager::OnCPInterstitialLoadFailedEvent(std::string, ErrorInfo) {
    SendAd(AdAction::FailedShow, AdType::Interstitial, kCPInterstitial);
    // Uses the same counter and delay table as the other formats: a count of 4 after the increment
    // means a retry in 16 s.
    ++retryAttempt;
    Invoke(&AdsManager::LoadCPInterstitial, RetryDelay(retryAttempt));
}
void AdsManager::OnCPInterstitialDisplayedEvent(std::string, AdInfo) {}
void AdsManager::OnCPInterstitialDisplayFailedEvent(std::string, ErrorInfo, AdInfo) {
    SendAd(AdAction::FailedShow, AdType::Interstitial, kCPInterstitial);
    LoadCPInterstitial();
}
void AdsManager::OnCPInterstitialClickedEvent(std::string, AdInfo) {}
void AdsManager::OnCPInterstitialHiddenEvent(std::string, AdInfo) {
    LoadCPInterstitial();
}

// ---- the image-interstitial overlay ----
void ImageInterstitalAD::OnEnable() {
    // Clears the screen for the full-size image. The big banner is merely hidden, while the
    // ordinary one is destroyed, which decides how OnDisable has to restore them. Without a
    // running manager there is nothing to clear.
    if (auto* ads = AdsManager::instance.get()) {
        ads->HideBigBannerAd();
        ads->HideBannerAd();
    }
}

void ImageInterstitalAD::OnDisable() {
    if (auto* ads = AdsManager::instance.get()) {
        // The big banner needs an explicit show after its set-up, and that call does nothing once
        // ads are removed. The ordinary banner has to be created again, and its loaded handler
        // then shows it, so no show call follows.
        ads->InitializeBigBannerAds();
        ads->ShowBigBannerAd();
        ads->InitializeBannerAds();
    }
}

void ImageInterstitalAD::CloseAD() {
    // Closing goes through the manager so that the ad view and the overlay disappear together.
    // With no manager left, the overlay just switches itself off, so the player is never stuck
    // behind it.
    if (auto* ads = AdsManager::instance.get())
        ads->HideBigImageBannerAd();
    else
        gameObject().SetActive(false);
}

}  // namespace game
