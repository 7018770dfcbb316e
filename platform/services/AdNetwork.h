#pragma once
// A local ad network: the mediation client the game's ad manager talks to.
//
// It implements the calls and callback sets a mediation client offers (initialise with a ready
// callback; banner and medium-rectangle views; interstitial, rewarded and app-open ads with
// load / is-ready / show; per-kind callback sets carrying the unit id and ad information with
// revenue) without a network. Every answer comes after a latency, and whether loads fill, fail
// or fail to display is set in the settings store (keys below) or by a script's `ads` command.
//
// Full-screen ads are drawn as a UI overlay on top of everything (a Canvas with a high sorting
// order) with a countdown and a close button. A rewarded ad grants its reward only when its
// countdown has run to the end; closing it earlier grants nothing. Every full-screen ad closes
// itself after `kTimeoutKey` seconds of real time, so an ad never holds the input for good.
//
// Callbacks are delivered on the main thread from the service's Update, in real time (an ad
// keeps counting while game time is paused).

#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiColor.h"
#include "platform/engine/ui/UiRect.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::services {

// Where a banner sits on the screen.
enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
SM_ENUM(BannerPosition, TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft,
        BottomCenter, BottomRight)

// Where a medium-rectangle view sits on the screen.
enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
SM_ENUM(AdViewPosition, TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft,
        BottomCenter, BottomRight)

// What the network says about one ad.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    std::string DspName;
    double Revenue = 0.0;  // of this impression, in dollars
    SM_RECORD(AdInfo, AdUnitIdentifier, AdFormat, NetworkName, NetworkPlacement, Placement,
              CreativeIdentifier, DspName, Revenue)
};

struct ErrorInfo {
    int Code = 0;
    std::string Message;
    SM_RECORD(ErrorInfo, Code, Message)
};

struct Reward {
    std::string Label;
    int Amount = 0;
    SM_RECORD(Reward, Label, Amount)
};

// How loads and shows are answered.
enum class FillMode { Fill, NoFill, FailLoad, FailDisplay };
SM_ENUM(FillMode, Fill, NoFill, FailLoad, FailDisplay)

// Error codes of the answers.
inline constexpr int kErrorNoFill = 204;
inline constexpr int kErrorNetwork = -1009;
inline constexpr int kErrorDisplay = -23;
inline constexpr int kErrorNotReady = -24;

// A callback set member: handlers run in the order they were added. Handlers are identified by
// their owner so a component can take all of its handlers out when it goes away.
template <class... Args>
class AdCallback {
  public:
    using Fn = std::function<void(Args...)>;
    void Add(const void* owner, Fn fn) { handlers_.push_back({owner, std::move(fn)}); }
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Add(static_cast<const void*>(owner),
            [owner, method](Args... a) { (owner->*method)(a...); });
    }
    void RemoveOwner(const void* owner) {
        std::erase_if(handlers_, [owner](const H& h) { return h.owner == owner; });
    }
    int count() const { return static_cast<int>(handlers_.size()); }
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& h : copy) h.fn(args...);
    }

  private:
    struct H {
        const void* owner;
        Fn fn;
    };
    std::vector<H> handlers_;
};

// Callbacks of banner and medium-rectangle views.
struct AdViewCallbacks {
    AdCallback<std::string, AdInfo> loaded;
    AdCallback<std::string, ErrorInfo> loadFailed;
    AdCallback<std::string, AdInfo> clicked;
    AdCallback<std::string, AdInfo> revenuePaid;
    AdCallback<std::string, AdInfo> expanded;
    AdCallback<std::string, AdInfo> collapsed;
    void RemoveOwner(const void* owner);
};

// Callbacks of interstitials and app-open ads.
struct FullscreenCallbacks {
    AdCallback<std::string, AdInfo> loaded;
    AdCallback<std::string, ErrorInfo> loadFailed;
    AdCallback<std::string, AdInfo> displayed;
    AdCallback<std::string, ErrorInfo, AdInfo> displayFailed;
    AdCallback<std::string, AdInfo> clicked;
    AdCallback<std::string, AdInfo> hidden;
    AdCallback<std::string, AdInfo> revenuePaid;
    void RemoveOwner(const void* owner);
};

// Callbacks of rewarded ads: the full-screen set plus the reward.
struct RewardedCallbacks : FullscreenCallbacks {
    AdCallback<std::string, Reward, AdInfo> rewardReceived;
    void RemoveOwner(const void* owner);
};

enum class AdKind { Banner, MRec, Interstitial, Rewarded, AppOpen };

class AdNetwork : public Service {
  public:
    // Settings-store keys that steer the network, read at every request:
    //   LocalAds.Fill         text  fill | nofill | failload | faildisplay (default fill)
    //   LocalAds.Fill.<unit>  text  the same for one ad unit; wins over LocalAds.Fill
    //   LocalAds.Latency      float seconds before an answer (default 0.5)
    //   LocalAds.SkipAfter    float seconds before an interstitial can be closed (default 5)
    //   LocalAds.RewardAfter  float seconds a rewarded ad must run to pay (default 15)
    //   LocalAds.Timeout      float seconds after which a full-screen ad closes itself (30)
    //   LocalAds.Revenue      float revenue of one impression (default 0.002)
    static constexpr const char* kFillKey = "LocalAds.Fill";
    static constexpr const char* kLatencyKey = "LocalAds.Latency";
    static constexpr const char* kSkipKey = "LocalAds.SkipAfter";
    static constexpr const char* kRewardKey = "LocalAds.RewardAfter";
    static constexpr const char* kTimeoutKey = "LocalAds.Timeout";
    static constexpr const char* kRevenueKey = "LocalAds.Revenue";
    // The name the network reports for itself.
    static constexpr const char* kNetworkName = "LocalAdNetwork";
    // Name of the overlay object while a full-screen ad is shown.
    static constexpr const char* kOverlayName = "LocalAdOverlay";
    // Name of the canvas that draws the banner and medium-rectangle views. The views are
    // pictures only: they let the pointer through to the game below them.
    static constexpr const char* kViewsName = "LocalAdViews";

    explicit AdNetwork(Engine& engine);
    ~AdNetwork() override;

    static AdNetwork* Of(Engine& e) { return e.GetService<AdNetwork>(); }

    // ---- initialisation ----
    AdCallback<> initialized;
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // ---- user consent ----
    // The player's answer to the user agreement, passed on by the game. The network records it
    // (and logs each change); without consent it serves only ads that use no personal data.
    void SetHasUserConsent(bool granted);
    bool hasUserConsent() const { return consent_; }

    // ---- banner views ----
    AdViewCallbacks Banner;
    void CreateBanner(const std::string& unit, BannerPosition pos);
    void SetBannerBackgroundColor(const std::string& unit, Color c);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);

    // ---- medium-rectangle views ----
    AdViewCallbacks MRec;
    void CreateMRec(const std::string& unit, AdViewPosition pos);
    void ShowMRec(const std::string& unit);
    void HideMRec(const std::string& unit);
    void DestroyMRec(const std::string& unit);

    // ---- full-screen ads ----
    FullscreenCallbacks Interstitial;
    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit, const std::string& placement = "");

    RewardedCallbacks Rewarded;
    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit, const std::string& placement = "");

    FullscreenCallbacks AppOpen;
    void LoadAppOpenAd(const std::string& unit);
    bool IsAppOpenAdReady(const std::string& unit) const;
    void ShowAppOpenAd(const std::string& unit, const std::string& placement = "");

    // Takes every handler of `owner` out of every callback set.
    void RemoveOwner(const void* owner);

    // ---- steering (settings and scripts) ----
    FillMode fillMode() const;
    void SetFillMode(FillMode m);  // stores it under kFillKey
    static bool ParseFillMode(std::string_view text, FillMode& out);

    // ---- the full-screen ad now shown ----
    bool showingFullscreen() const { return static_cast<bool>(showing_); }
    AdKind showingKind() const;
    std::string showingUnit() const;
    // Seconds left on the countdown of the ad shown (0 once it may be closed / has paid).
    float showingCountdown() const;
    // Ends the ad shown: with `watched` a rewarded ad first grants its reward. False when
    // nothing is shown.
    bool FinishShowing(bool watched);
    // The overlay's close button.
    void CloseShowing();

    // ---- views (for tests and the draw list) ----
    struct ViewState {
        AdKind kind = AdKind::Banner;
        int position = 0;
        Color background = Color::Clear();
        bool visible = false;
        bool loaded = false;
        int impressions = 0;
    };
    const ViewState* view(const std::string& unit) const;
    // Where a view is drawn now, in screen pixels (top-left origin); nothing while it is not
    // on screen.
    std::optional<ui::ScreenRect> ViewRect(const std::string& unit) const;
    // Full-screen units and whether each is ready.
    bool IsReady(AdKind kind, const std::string& unit) const;
    // Count of load requests made for a unit (for tests).
    int loadRequests(const std::string& unit) const;

    void Update() override;

  private:
    struct Pending {
        double due;
        std::function<void()> fn;
    };
    struct Unit {
        AdKind kind = AdKind::Interstitial;
        bool loading = false;
        bool ready = false;
        int loads = 0;
        int creative = 0;
    };
    struct Showing {
        AdKind kind;
        std::string unit;
        std::string placement;
        AdInfo info;
        double shownAt = 0.0;
        float countdown = 0.f;  // seconds to the reward (rewarded) or to the close button
        bool rewarded = false;  // the reward was granted
        Handle<GameObject> overlay;
    };

    double Now() const;
    float Setting(const char* key, float def) const;
    void After(float seconds, std::function<void()> fn);
    AdInfo MakeInfo(const std::string& unit, AdKind kind, const std::string& placement,
                    int creative) const;
    FullscreenCallbacks& CallbacksOf(AdKind kind);
    AdViewCallbacks& ViewCallbacksOf(AdKind kind);
    void Load(AdKind kind, const std::string& unit);
    void Show(AdKind kind, const std::string& unit, const std::string& placement);
    void CreateView(AdKind kind, const std::string& unit, int position);
    void LoadView(const std::string& unit);
    void ViewImpression(const std::string& unit);
    void BuildOverlay();
    void RefreshOverlay();
    void SyncViews();
    void Hide(bool grant);

    Engine* engine_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool consent_ = false;
    bool consentTold_ = false;
    std::vector<Pending> pending_;
    std::map<std::string, Unit> units_;
    std::map<std::string, ViewState> views_;
    std::unique_ptr<Showing> showing_;
    Handle<GameObject> viewsCanvas_;
    int creativeCounter_ = 0;
};

const char* AdKindName(AdKind k);

}  // namespace engine::services
