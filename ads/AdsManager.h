#pragma once
// The ad manager: the game's one gateway to the ad network. It creates and loads every format,
// shows them on request, reloads after use or failure, pays rewarded ads through RewardUser,
// honours the remove-ads flag and reports every ad event to analytics.

#include "core/Callback.h"
#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

// The ad data asset (assets/AdsData.json): ad unit ids, positions, links and build facts.
struct AdsData {
    std::string OtherNetworkAppID;      // not read by the game
    std::string OtherNetworkImageAdID;  // not read by the game
    engine::services::BannerPosition BannerPosition =
        engine::services::BannerPosition::BottomCenter;
    std::string Banner_AdID;
    engine::services::AdViewPosition BigBannerPosition =
        engine::services::AdViewPosition::BottomLeft;
    std::string BigBanner_AdID;
    engine::services::AdViewPosition BigImageBannerPosition =
        engine::services::AdViewPosition::Centered;
    std::string BigImageBanner_AdID;
    std::string Interstitial_Video_AdID;
    std::string Interstitial_Image_AdID;
    std::string Rewarded_AdID;
    std::string AppOpen_AdID;
    engine::services::AdViewPosition CPBannerPosition = engine::services::AdViewPosition::TopCenter;
    std::string CrossPromotionInterstitalID;
    std::string CrossPromotionBannerID;
    std::string RateUs;
    std::string MoreGames;
    std::string PrivacyPolicy;
    std::string CompanyName;
    std::string ProductName;
    std::string PackageName;
    std::string VersionNumber;
    std::string BundleVersionCode;
    SM_RECORD(AdsData, OtherNetworkAppID, OtherNetworkImageAdID, BannerPosition, Banner_AdID,
              BigBannerPosition, BigBanner_AdID, BigImageBannerPosition, BigImageBanner_AdID,
              Interstitial_Video_AdID, Interstitial_Image_AdID, Rewarded_AdID, AppOpen_AdID,
              CPBannerPosition, CrossPromotionInterstitalID, CrossPromotionBannerID, RateUs,
              MoreGames, PrivacyPolicy, CompanyName, ProductName, PackageName, VersionNumber,
              BundleVersionCode)
};

// The overlay that turns the big image banner into a full-screen image ad.
class ImageInterstitalAD : public engine::Component {
    SM_COMPONENT(ImageInterstitalAD)
  public:
    void OnEnable() override;
    void OnDisable() override;
    void CloseAD();
};

class AdsManager : public engine::Component {
    SM_COMPONENT(AdsManager, instance, AndroidAdData, IosAdsData, RewardUser, AdNotAvalible,
                 imageInterstitalAD, removeAds, retryAttempt)
  public:
    static inline engine::Instance<AdsManager> instance;

    // The fixed name of the mediation service sent with every analytics ad event.
    static constexpr const char* kSdkName = "LocalAdNetwork";
    static constexpr const char* kRemoveAdsKey = "RemoveAds";

    std::shared_ptr<AdsData> AndroidAdData;
    // The running ad manager's data (unit ids, link addresses); null without a manager or data.
    static const AdsData* RunningAdData();
    std::shared_ptr<AdsData> IosAdsData;
    // The reward step of the current offer (set with RewardUser.Set right before
    // ShowRewardedAd). ShowRewardedAd takes it out of the slot and the ad it shows runs it once,
    // when the network reports the reward; an offer whose ad is not ready, fails or is closed
    // early pays nothing, and a later ad never pays an old offer.
    Callback RewardUser;
    Callback AdNotAvalible;
    engine::Handle<ImageInterstitalAD> imageInterstitalAD;
    bool removeAds = false;
    int retryAttempt = 0;

    // ---- read-only unit ids and positions of AndroidAdData ----
    std::string AppOpenAdUnitId();
    engine::services::BannerPosition bannerPosition();
    std::string bannerAdUnitId();
    engine::services::AdViewPosition BigBannerPosition();
    std::string BigBannerAdUnitId();
    engine::services::AdViewPosition BigImageBannerPosition();
    std::string BigImageBannerAdUnitId();
    engine::services::AdViewPosition CPBannerPosition();
    std::string CPBannerAdUnitId();
    std::string InterstitalImageAdUnitId();
    std::string InterstitalVideoAdUnitId();
    std::string InterstitalCPAdUnitId();
    std::string RewardedadUnitId();

    // ---- operations ----
    void Init();
    bool CheckRemoveAds();
    void SaveRemoveAds();

    void InitializeBannerAds();
    void ShowBannerAd();
    void HideBannerAd();
    void InitializeBigBannerAds();
    void ShowBigBannerAd();
    void HideBigBannerAd();
    void InitializeBigImageBannerAds();
    void ShowBigImageBannerAd();
    void HideBigImageBannerAd();
    void ShowAppOpenAdIfReady();
    void InitializeImageInterstitialAds();
    void LoadImageInterstitial();
    void ShowImageInterstitial();
    void InitializeVideoInterstitialAds();
    void LoadVideoInterstitial();
    void ShowVideoInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void ShowRewardedAd();
    void InitializeCPBannerAds();
    void ShowCPBannerAd();
    void HideCPBannerAd();
    void InitializeCPInterstitialAds();
    void LoadCPInterstitial();
    void ShowCPInterstitial();

    // ---- network callbacks ----
    using AdInfo = engine::services::AdInfo;
    using ErrorInfo = engine::services::ErrorInfo;
    using Reward = engine::services::Reward;
    void OnSdkInitialized();
    void OnAppOpenDismissedEvent(std::string adUnitId, AdInfo adInfo);

    void OnBannerAdLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void OnBannerAdLoadFailedEvent(std::string adUnitId, ErrorInfo errorInfo);
    void OnBannerAdClickedEvent(std::string adUnitId, AdInfo adInfo);
    void OnBannerAdRevenuePaidEvent(std::string adUnitId, AdInfo adInfo);
    void OnBannerAdExpandedEvent(std::string adUnitId, AdInfo adInfo);
    void OnBannerAdCollapsedEvent(std::string adUnitId, AdInfo adInfo);

    void OnBigBannerAdLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void OnBigBannerAdLoadFailedEvent(std::string adUnitId, ErrorInfo errorInfo);
    void OnBigBannerAdClickedEvent(std::string adUnitId, AdInfo adInfo);
    void OnBigBannerAdRevenuePaidEvent(std::string adUnitId, AdInfo adInfo);
    void OnBigBannerAdExpandedEvent(std::string adUnitId, AdInfo adInfo);
    void OnBigBannerAdCollapsedEvent(std::string adUnitId, AdInfo adInfo);

    void OnBigImageBannerAdLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void OnBigImageBannerAdLoadFailedEvent(std::string adUnitId, ErrorInfo errorInfo);
    void OnBigImageBannerAdClickedEvent(std::string adUnitId, AdInfo adInfo);
    void OnBigImageBannerAdRevenuePaidEvent(std::string adUnitId, AdInfo adInfo);
    void OnBigImageBannerAdExpandedEvent(std::string adUnitId, AdInfo adInfo);
    void OnBigImageBannerAdCollapsedEvent(std::string adUnitId, AdInfo adInfo);

    void OnImageInterstitialLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void OnImageInterstitialLoadFailedEvent(std::string adUnitId, ErrorInfo errorInfo);
    void OnImageInterstitialDisplayedEvent(std::string adUnitId, AdInfo adInfo);
    void OnImageInterstitialDisplayFailedEvent(std::string adUnitId, ErrorInfo errorInfo,
                                               AdInfo adInfo);
    void OnImageInterstitialClickedEvent(std::string adUnitId, AdInfo adInfo);
    void OnImageInterstitialHiddenEvent(std::string adUnitId, AdInfo adInfo);
    void OnImageInterstitialRevenuePaidEvent(std::string adUnitId, AdInfo adInfo);

    void OnVideoInterstitialLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void OnVideoInterstitialLoadFailedEvent(std::string adUnitId, ErrorInfo errorInfo);
    void OnVideoInterstitialDisplayedEvent(std::string adUnitId, AdInfo adInfo);
    void OnVideoInterstitialDisplayFailedEvent(std::string adUnitId, ErrorInfo errorInfo,
                                               AdInfo adInfo);
    void OnVideoInterstitialClickedEvent(std::string adUnitId, AdInfo adInfo);
    void OnVideoInterstitialHiddenEvent(std::string adUnitId, AdInfo adInfo);
    void OnVideoInterstitialRevenuePaidEvent(std::string adUnitId, AdInfo adInfo);

    void OnRewardedAdLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void OnRewardedAdLoadFailedEvent(std::string adUnitId, ErrorInfo errorInfo);
    void OnRewardedAdDisplayedEvent(std::string adUnitId, AdInfo adInfo);
    void OnRewardedAdClickedEvent(std::string adUnitId, AdInfo adInfo);
    void OnRewardedAdRevenuePaidEvent(std::string adUnitId, AdInfo adInfo);
    void OnRewardedAdHiddenEvent(std::string adUnitId, AdInfo adInfo);
    void OnRewardedAdFailedToDisplayEvent(std::string adUnitId, ErrorInfo errorInfo, AdInfo adInfo);
    void OnRewardedAdReceivedRewardEvent(std::string adUnitId, Reward reward, AdInfo adInfo);

    void OnCPBannerAdLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void OnCPBannerAdLoadFailedEvent(std::string adUnitId, ErrorInfo errorInfo);

    void OnCPInterstitialLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void OnCPInterstitialLoadFailedEvent(std::string adUnitId, ErrorInfo errorInfo);
    void OnCPInterstitialDisplayedEvent(std::string adUnitId, AdInfo adInfo);
    void OnCPInterstitialDisplayFailedEvent(std::string adUnitId, ErrorInfo errorInfo,
                                            AdInfo adInfo);
    void OnCPInterstitialClickedEvent(std::string adUnitId, AdInfo adInfo);
    void OnCPInterstitialHiddenEvent(std::string adUnitId, AdInfo adInfo);

    // Back-off before the next retry after `attempts` consecutive failures: 2^min(6, n) s.
    static float RetryDelay(int attempts);

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::services::AdNetwork* Network();
    void SendAd(engine::services::AdAction action, engine::services::AdType type,
                const char* placement);
    void SendRevenue(engine::services::AdType type, const char* placement, const AdInfo& info);
    void LogLoaded(const char* prefix, const AdInfo& info);
    void OnPause(bool paused);

    std::function<void()> showingReward_;  // the reward step of the rewarded ad on screen
    bool subscribedBanner_ = false, subscribedBigBanner_ = false, subscribedBigImage_ = false,
         subscribedInterstitial_ = false, subscribedVideo_ = false, subscribedRewarded_ = false,
         subscribedCPBanner_ = false, subscribedCPInterstitial_ = false, subscribedAppOpen_ = false,
         subscribedPause_ = false;
};

}  // namespace game
