/*
 * Plays the part of an ad network inside the game: loads succeed or fail by settings, and answers
 * come from timers instead of a server. Requests post closures to pending_, and Update, which has
 * to run regularly, invokes the ones that are due. Banners and MRecs live in views_ and are drawn
 * by SyncViews once loaded and visible. Full-screen ads go from Load through the ready flag in
 * units_ to Show, which fills showing_ until Hide clears it. Initialize has to complete first,
 * because earlier requests are ignored or answered with a failure.
 */
#include "platform/services/AdNetwork.h"

#include "platform/engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

namespace engine::services {

// The text ends up in AdInfo::AdFormat as well as in the log. The return after the switch covers a
// value outside the listed kinds.
const char* AdKindName(AdKind k) {
    switch (k) {
        case AdKind::Banner:
            return "BANNER";
        case AdKind::MRec:
            return "MREC";
        case AdKind::Interstitial:
            return "INTER";
        case AdKind::Rewarded:
            return "REWARDED";
        case AdKind::AppOpen:
            return "APPOPEN";
    }
    return "";
}

// A callback list added to this set needs its own line here, or the owner's handlers stay
// registered in it.
void AdViewCallbacks::RemoveOwner(const void* owner) {
    loaded.RemoveOwner(owner);
    loadFailed.RemoveOwner(owner);
    clicked.RemoveOwner(owner);
    revenuePaid.RemoveOwner(owner);
    expanded.RemoveOwner(owner);
    collapsed.RemoveOwner(owner);
}

void FullscreenCallbacks::RemoveOwner(const void* owner) {
    loaded.RemoveOwner(owner);
    loadFailed.RemoveOwner(owner);
    displayed.RemoveOwner(owner);
    displayFailed.RemoveOwner(owner);
    clicked.RemoveOwner(owner);
    hidden.RemoveOwner(owner);
    revenuePaid.RemoveOwner(owner);
}

// The base call handles the seven lists shared with the other full-screen kinds; without it just
// rewardReceived would be dealt with.
void RewardedCallbacks::RemoveOwner(const void* owner) {
    FullscreenCallbacks::RemoveOwner(owner);
    rewardReceived.RemoveOwner(owner);
}

AdNetwork::AdNetwork(Engine& engine) : engine_(&engine) {}

AdNetwork::~AdNetwork() = default;

// Unscaled time, so load delays and ad countdowns do not follow changes of the game's time scale.
double AdNetwork::Now() const {
    return engine_->time().unscaledTime;
}

// A number may be stored as Float or Int, so an Int 2 comes back as 2.0f. A value of another type
// gives def. Ranges are not checked here; negative delays are caught in After.
float AdNetwork::Setting(const char* key, float def) const {
    auto& s = engine_->settings();
    if (s.TypeOf(key) == SettingsStore::Type::Float) return s.GetFloat(key, def);
    if (s.TypeOf(key) == SettingsStore::Type::Int) return static_cast<float>(s.GetInt(key));
    return def;
}

// Negative delays count as zero. Even a zero delay waits for the queue in Update, so the caller
// gets control back before its callback fires.
void AdNetwork::After(float seconds, std::function<void()> fn) {
    pending_.push_back({Now() + std::max(0.f, seconds), std::move(fn)});
}

// Matches exact lower-case words. Unknown text leaves `out` as it was, so callers put their
// fallback in it beforehand and may ignore the result.
bool AdNetwork::ParseFillMode(std::string_view text, FillMode& out) {
    if (text == "fill")
        out = FillMode::Fill;
    else if (text == "nofill")
        out = FillMode::NoFill;
    else if (text == "failload")
        out = FillMode::FailLoad;
    else if (text == "faildisplay")
        out = FillMode::FailDisplay;
    else
        return false;
    return true;
}

// An unreadable stored value counts as Fill, because m starts there and a failed parse does not
// change it.
FillMode AdNetwork::fillMode() const {
    FillMode m = FillMode::Fill;
    ParseFillMode(engine_->settings().GetString(kFillKey, "fill"), m);
    return m;
}

void AdNetwork::SetFillMode(FillMode m) {
    // Indexed by the enum's value, so the order has to follow the FillMode declaration, and the
    // words have to be ones ParseFillMode accepts.
    static constexpr const char* names[] = {"fill", "nofill", "failload", "faildisplay"};
    engine_->settings().SetString(kFillKey, names[static_cast<int>(m)]);
}

namespace {

// A unit's own mode ("LocalAds.Fill.<unit>") wins over the network-wide one.
FillMode ModeFor(const SettingsStore& s, const std::string& unit, FillMode global) {
    std::string key = std::string(AdNetwork::kFillKey) + "." + unit;
    FillMode m = global;
    // A unit setting that does not parse leaves the network-wide mode in place.
    if (s.HasKey(key)) AdNetwork::ParseFillMode(s.GetString(key), m);
    return m;
}

}  // namespace

// Revenue is read from the settings on each call, so a changed setting shows up in the next
// answer. The rounding turns the default 0.002f, about 0.000000000095 too high as a double, into
// 2000 micro-dollars and back to 0.002.
AdInfo AdNetwork::MakeInfo(const std::string& unit, AdKind kind, const std::string& placement,
                           int creative) const {
    AdInfo i;
    i.AdUnitIdentifier = unit;
    i.AdFormat = AdKindName(kind);
    i.NetworkName = kNetworkName;
    i.NetworkPlacement = unit + "-local";
    i.Placement = placement;
    i.CreativeIdentifier = "local-creative-" + std::to_string(creative);
    i.DspName = "";
    // Settings keep floats; report whole micro-dollars rather than float noise.
    i.Revenue = std::round(static_cast<double>(Setting(kRevenueKey, 0.002f)) * 1e6) / 1e6;
    return i;
}

// ---- initialisation ----
void AdNetwork::SetHasUserConsent(bool granted) {
    // consentTold_ separates "not told yet" from "told no", so a first call with false is still
    // recorded and logged. Repeats of the same answer do nothing.
    if (consentTold_ && consent_ == granted) return;
    consentTold_ = true;
    consent_ = granted;
    engine_->log().Info("{}: user consent {}", kNetworkName, granted ? "granted" : "not given");
}

void AdNetwork::Initialize() {
    if (initialized_) {
        // Asking again after completion still gets an `initialized` event, through the queue like
        // other answers.
        After(0.f, [this] { initialized.Invoke(); });
        return;
    }
    // The answer already on its way serves this call too, so one event covers both.
    if (initializing_) return;
    initializing_ = true;
    engine_->log().Info("{}: initialising", kNetworkName);
    After(Setting(kLatencyKey, 0.5f), [this] {
        // Both flags change before the event goes out, so its handlers can create views and load
        // ads straight away.
        initialized_ = true;
        initializing_ = false;
        engine_->log().Info("{}: initialised", kNetworkName);
        initialized.Invoke();
    });
}

// ---- callback sets by kind ----
FullscreenCallbacks& AdNetwork::CallbacksOf(AdKind kind) {
    // Kinds other than Rewarded and AppOpen end up at Interstitial. The result is the base type,
    // so rewardReceived has to be reached through the Rewarded member itself, as Hide and Update
    // do.
    if (kind == AdKind::Rewarded) return Rewarded;
    if (kind == AdKind::AppOpen) return AppOpen;
    return Interstitial;
}

AdViewCallbacks& AdNetwork::ViewCallbacksOf(AdKind kind) {
    return kind == AdKind::Banner ? Banner : MRec;
}

// Covers the callback lists only. Answers already in pending_ stay queued and still run for the
// remaining listeners.
void AdNetwork::RemoveOwner(const void* owner) {
    initialized.RemoveOwner(owner);
    Banner.RemoveOwner(owner);
    MRec.RemoveOwner(owner);
    Interstitial.RemoveOwner(owner);
    Rewarded.RemoveOwner(owner);
    AppOpen.RemoveOwner(owner);
}

// ---- views ----
void AdNetwork::CreateView(AdKind kind, const std::string& unit, int position) {
    // No callback is sent in this case, unlike Load, which reports a failure before
    // initialisation.
    if (!initialized_) {
        engine_->log().Info("{}: {} view {} created before initialisation; ignored", kNetworkName,
                            AdKindName(kind), unit);
        return;
    }
    // A fresh state replaces one stored under the same unit, so the old view's visibility, loaded
    // flag and background colour are lost.
    ViewState v;
    v.kind = kind;
    v.position = position;
    views_[unit] = v;
    LoadView(unit);
}

void AdNetwork::LoadView(const std::string& unit) {
    auto it = views_.find(unit);
    if (it == views_.end()) return;
    AdKind kind = it->second.kind;
    int creative = ++creativeCounter_;
    auto& u = units_[unit];
    u.kind = kind;
    ++u.loads;
    engine_->log().Info("{}: load request {} for {} unit {}", kNetworkName, u.loads,
                        AdKindName(kind), unit);
    // The mode is fixed when the request is made; changing the setting during the delay does not
    // alter this answer.
    FillMode m = ModeFor(engine_->settings(), unit, fillMode());
    After(Setting(kLatencyKey, 0.5f), [this, unit, kind, creative, m] {
        // Looked up again because the view can be destroyed while the request waits.
        auto v = views_.find(unit);
        if (v == views_.end()) return;  // destroyed meanwhile
        auto& cb = ViewCallbacksOf(kind);
        // FailDisplay is not tested here, so for views it behaves like a normal fill.
        if (m == FillMode::NoFill || m == FillMode::FailLoad) {
            ErrorInfo e{m == FillMode::NoFill ? kErrorNoFill : kErrorNetwork,
                        m == FillMode::NoFill ? "No fill" : "Network error"};
            cb.loadFailed.Invoke(unit, e);
            return;
        }
        v->second.loaded = true;
        cb.loaded.Invoke(unit, MakeInfo(unit, kind, "", creative));
        // Searches again instead of using v, since a `loaded` handler may have destroyed the view.
        // A view shown while its load was pending gets its impression here, as ShowBanner's
        // attempt found nothing loaded.
        if (views_.count(unit) && views_[unit].visible) ViewImpression(unit);
    });
}

void AdNetwork::ViewImpression(const std::string& unit) {
    auto it = views_.find(unit);
    // An impression needs the view both visible and loaded. Showing and loading can finish in
    // either order, so both paths call this, and the one that comes too early stops here.
    if (it == views_.end() || !it->second.visible || !it->second.loaded) return;
    ++it->second.impressions;
    AdKind kind = it->second.kind;
    After(0.f, [this, unit, kind] {
        // A view destroyed before the queue runs reports no revenue.
        if (!views_.count(unit)) return;
        ViewCallbacksOf(kind).revenuePaid.Invoke(unit, MakeInfo(unit, kind, "", creativeCounter_));
    });
}

void AdNetwork::CreateBanner(const std::string& unit, BannerPosition pos) {
    CreateView(AdKind::Banner, unit, static_cast<int>(pos));
}

// SyncViews reads the colour when it builds the view's panel, so set it before the view first
// appears.
void AdNetwork::SetBannerBackgroundColor(const std::string& unit, Color c) {
    if (auto it = views_.find(unit); it != views_.end()) it->second.background = c;
}

void AdNetwork::ShowBanner(const std::string& unit) {
    auto it = views_.find(unit);
    if (it == views_.end()) return;
    // Only the change from hidden to visible counts: a second Show in a row adds no impression,
    // while Hide followed by Show does.
    bool was = it->second.visible;
    it->second.visible = true;
    if (!was) ViewImpression(unit);
}

// The loaded flag stays, so showing the view again needs no new request. The panel goes dark at
// the next SyncViews.
void AdNetwork::HideBanner(const std::string& unit) {
    if (auto it = views_.find(unit); it != views_.end()) it->second.visible = false;
}

// Just the state goes; SyncViews then finds no entry for the panel and switches it off, and a
// pending load answer drops itself.
void AdNetwork::DestroyBanner(const std::string& unit) {
    views_.erase(unit);
}

void AdNetwork::CreateMRec(const std::string& unit, AdViewPosition pos) {
    CreateView(AdKind::MRec, unit, static_cast<int>(pos));
}

// Both view kinds share views_, keyed by unit alone, so the banner functions work here as well. A
// banner and an MRec therefore cannot use the same unit id.
void AdNetwork::ShowMRec(const std::string& unit) {
    ShowBanner(unit);
}
void AdNetwork::HideMRec(const std::string& unit) {
    HideBanner(unit);
}
void AdNetwork::DestroyMRec(const std::string& unit) {
    views_.erase(unit);
}

// Points into views_, so do not keep the result after the view is destroyed.
const AdNetwork::ViewState* AdNetwork::view(const std::string& unit) const {
    auto it = views_.find(unit);
    return it == views_.end() ? nullptr : &it->second;
}

// Measures the panel made by SyncViews, so there is no rectangle until an Update has drawn the
// loaded view, nor while it is switched off.
std::optional<ui::ScreenRect> AdNetwork::ViewRect(const std::string& unit) const {
    const GameObject* canvas = viewsCanvas_.get();
    const GameObject* view = canvas ? canvas->Find(unit) : nullptr;
    if (!view || !view->activeInHierarchy()) return std::nullopt;
    const auto* rect = view->GetComponent<ui::RectTransform>();
    if (!rect) return std::nullopt;
    return rect->screenRect();
}

// ---- full-screen ads ----
void AdNetwork::Load(AdKind kind, const std::string& unit) {
    auto& u = units_[unit];
    u.kind = kind;
    // Counts each call, including those refused or merged below, so loadRequests reports calls and
    // not answers.
    ++u.loads;
    engine_->log().Info("{}: load request {} for {} unit {}", kNetworkName, u.loads,
                        AdKindName(kind), unit);
    // A reference to a member of this object, which also owns the queue, so the closures below can
    // hold it by reference.
    auto& cb = CallbacksOf(kind);
    if (!initialized_) {
        After(0.f, [&cb, unit] { cb.loadFailed.Invoke(unit, ErrorInfo{-1, "Not initialised"}); });
        return;
    }
    if (u.loading) return;  // one request at a time per unit; the pending answer serves both
    int creative = ++creativeCounter_;
    if (u.ready) {
        // Already filled: the cached ad answers again.
        After(Setting(kLatencyKey, 0.5f), [this, &cb, unit, kind, creative] {
            cb.loaded.Invoke(unit, MakeInfo(unit, kind, "", creative));
        });
        return;
    }
    u.loading = true;
    FillMode m = ModeFor(engine_->settings(), unit, fillMode());
    After(Setting(kLatencyKey, 0.5f), [this, &cb, unit, kind, creative, m] {
        auto& unitState = units_[unit];
        // Cleared before the callbacks, so a loadFailed handler that calls Load again gets a new
        // request instead of being turned away as a duplicate.
        unitState.loading = false;
        if (m == FillMode::NoFill || m == FillMode::FailLoad) {
            ErrorInfo e{m == FillMode::NoFill ? kErrorNoFill : kErrorNetwork,
                        m == FillMode::NoFill ? "No fill" : "Network error"};
            cb.loadFailed.Invoke(unit, e);
            return;
        }
        // Set before `loaded` fires, so a handler can show the ad at once. FailDisplay gets this
        // far too and takes effect in Show.
        unitState.ready = true;
        unitState.creative = creative;
        cb.loaded.Invoke(unit, MakeInfo(unit, kind, "", creative));
    });
}

bool AdNetwork::IsReady(AdKind kind, const std::string& unit) const {
    if (!initialized_) return false;
    auto it = units_.find(unit);
    // The kind has to match as well: a unit last loaded as an interstitial is not ready as a
    // rewarded ad.
    return it != units_.end() && it->second.kind == kind && it->second.ready;
}

int AdNetwork::loadRequests(const std::string& unit) const {
    // Uses find, so asking about an unknown unit does not create an entry.
    auto it = units_.find(unit);
    return it == units_.end() ? 0 : it->second.loads;
}

void AdNetwork::LoadInterstitial(const std::string& unit) {
    Load(AdKind::Interstitial, unit);
}
bool AdNetwork::IsInterstitialReady(const std::string& unit) const {
    return IsReady(AdKind::Interstitial, unit);
}
void AdNetwork::ShowInterstitial(const std::string& unit, const std::string& placement) {
    Show(AdKind::Interstitial, unit, placement);
}
void AdNetwork::LoadRewardedAd(const std::string& unit) {
    Load(AdKind::Rewarded, unit);
}
bool AdNetwork::IsRewardedAdReady(const std::string& unit) const {
    return IsReady(AdKind::Rewarded, unit);
}
void AdNetwork::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    Show(AdKind::Rewarded, unit, placement);
}
void AdNetwork::LoadAppOpenAd(const std::string& unit) {
    Load(AdKind::AppOpen, unit);
}
bool AdNetwork::IsAppOpenAdReady(const std::string& unit) const {
    return IsReady(AdKind::AppOpen, unit);
}
void AdNetwork::ShowAppOpenAd(const std::string& unit, const std::string& placement) {
    Show(AdKind::AppOpen, unit, placement);
}

void AdNetwork::Show(AdKind kind, const std::string& unit, const std::string& placement) {
    auto& cb = CallbacksOf(kind);
    auto it = units_.find(unit);
    // Built before the checks so that display failures carry it too; a unit with no entry gets
    // creative 0.
    AdInfo info = MakeInfo(unit, kind, placement, it != units_.end() ? it->second.creative : 0);
    // Failures go through the queue, whereas `displayed` and `revenuePaid` fire inside Show. The
    // message is held as a bare pointer, so pass string literals.
    auto failDisplay = [&](int code, const char* message) {
        After(0.f, [&cb, unit, info, code, message] {
            cb.displayFailed.Invoke(unit, ErrorInfo{code, message}, info);
        });
    };
    if (!IsReady(kind, unit)) return failDisplay(kErrorNotReady, "Ad not ready");
    // Tested before the ready flag is cleared, so an ad refused here can still be shown later.
    if (showing_) return failDisplay(kErrorDisplay, "Another ad is showing");
    it->second.ready = false;  // an ad is shown once
    // Comes after the flag is cleared, so a failed display uses up the ad and a new Load is
    // needed. The mode is read at show time here, not at load time.
    if (ModeFor(engine_->settings(), unit, fillMode()) == FillMode::FailDisplay)
        return failDisplay(kErrorDisplay, "Display failed");

    showing_ = std::make_unique<Showing>();
    showing_->kind = kind;
    showing_->unit = unit;
    showing_->placement = placement;
    showing_->info = info;
    showing_->shownAt = Now();
    // For rewarded ads these are the seconds until the reward, for the others the seconds until
    // closing is allowed.
    showing_->countdown =
        kind == AdKind::Rewarded ? Setting(kRewardKey, 15.f) : Setting(kSkipKey, 5.f);
    engine_->log().Info("{}: showing {} unit {}", kNetworkName, AdKindName(kind), unit);
    // Reads showing_, so the fields above have to be filled first.
    BuildOverlay();
    // Both calls use the local info, so revenuePaid still has its data if a `displayed` handler
    // ends the ad.
    cb.displayed.Invoke(unit, info);
    cb.revenuePaid.Invoke(unit, info);
}

AdKind AdNetwork::showingKind() const {
    // Interstitial is also the answer when nothing is showing, so this alone does not tell whether
    // an ad is up.
    return showing_ ? showing_->kind : AdKind::Interstitial;
}
std::string AdNetwork::showingUnit() const {
    return showing_ ? showing_->unit : std::string();
}

float AdNetwork::showingCountdown() const {
    if (!showing_) return 0.f;
    // With a countdown of 5 and the ad shown at 100, time 102 gives 3, and anything from 105 on
    // gives 0.
    return std::max(0.f, showing_->countdown - static_cast<float>(Now() - showing_->shownAt));
}

// Ends the ad whatever its countdown says; `watched` decides whether a reward not yet paid is
// granted. False means no ad was up.
bool AdNetwork::FinishShowing(bool watched) {
    if (!showing_) return false;
    Hide(watched);
    return true;
}

void AdNetwork::CloseShowing() {
    if (!showing_) return;
    // Interstitials can be closed once their countdown has run; rewarded ads any time (early
    // means without the reward).
    if (showing_->kind != AdKind::Rewarded && showingCountdown() > 0.f) return;
    // False grants nothing new, but a reward that Update has already paid stands.
    Hide(false);
}

void AdNetwork::Hide(bool grant) {
    // Taking the state out first leaves showing_ empty while the handlers run, so they can show
    // another ad, and a nested Hide returns at once.
    auto s = std::move(showing_);
    if (!s) return;
    if (auto* go = s->overlay.get()) engine_->world().Destroy(go);
    auto& cb = CallbacksOf(s->kind);
    // The rewarded flag keeps an ad that Update has already paid for from paying twice.
    if (s->kind == AdKind::Rewarded && grant && !s->rewarded) {
        s->rewarded = true;
        Rewarded.rewardReceived.Invoke(s->unit, Reward{"coins", 1}, s->info);
    }
    engine_->log().Info("{}: {} unit {} closed{}", kNetworkName, AdKindName(s->kind), s->unit,
                        s->kind == AdKind::Rewarded
                            ? (s->rewarded ? " after the reward" : " before the reward")
                            : "");
    // Sent last, so listeners hear of the reward before the ad is reported closed.
    cb.hidden.Invoke(s->unit, s->info);
}

// ---- the overlay ----
void AdNetwork::BuildOverlay() {
    auto& world = engine_->world();
    auto& canvasGo = ui::MakeCanvas(world, kOverlayName, 30000);
    world.DontDestroyOnLoad(&canvasGo);
    // Kept as a handle so Update can notice that the overlay object has gone.
    showing_->overlay = Handle<GameObject>(&canvasGo);
    const bool rewarded = showing_->kind == AdKind::Rewarded;
    world.Construct([&] {
        auto& shade =
            ui::Panel(canvasGo, "Shade", ui::RectSpec::Fill(), Color{0.05f, 0.05f, 0.08f, 0.96f});
        auto& body = ui::MakeButton(
            shade, "Creative", "", ui::RectSpec::Centered({1100.f, 620.f}),
            [this] {
                if (!showing_) return;
                CallbacksOf(showing_->kind).clicked.Invoke(showing_->unit, showing_->info);
            },
            Color{0.18f, 0.36f, 0.62f, 1.f});
        ui::Label(body.gameObject(), "Title", rewarded ? "Rewarded video" : "Advertisement",
                  ui::RectSpec::At(ui::kTop, {0.f, -60.f}, {1000.f, 90.f}), 64.f, Color::White());
        ui::Label(body.gameObject(), "Countdown", "",
                  ui::RectSpec::At(ui::kBottom, {0.f, 60.f}, {1000.f, 80.f}), 48.f, Color::White());
        auto& close = ui::MakeButton(
            shade, "Close", "X", ui::RectSpec::At(ui::kTopRight, {-40.f, -40.f}, {110.f, 110.f}),
            [this] { CloseShowing(); }, Color{0.9f, 0.9f, 0.9f, 1.f}, 56.f);
        // A rewarded ad can be left early at the price of its reward, so its button is there from
        // the start. The others get theirs from RefreshOverlay when the countdown ends.
        close.gameObject().SetActive(rewarded);
    });
    // Fills the countdown label, built empty above, without waiting for the next Update.
    RefreshOverlay();
}

void AdNetwork::RefreshOverlay() {
    if (!showing_) return;
    auto* root = showing_->overlay.get();
    if (!root) return;
    float left = showingCountdown();
    // Rounds up, so 4.2 seconds left reads 5 and the number stays at 1 until time is really up.
    int secs = static_cast<int>(std::ceil(left));
    // The paths repeat the names given in BuildOverlay, so rename both together; a label that is
    // not found is skipped silently.
    if (auto* label = root->Find("Shade/Creative/Countdown")) {
        if (auto* t = label->GetComponent<ui::Text>()) {
            if (showing_->kind == AdKind::Rewarded)
                t->text =
                    showing_->rewarded ? "Reward granted" : "Reward in " + std::to_string(secs);
            else
                t->text = left > 0.f ? "Close in " + std::to_string(secs) : "";
        }
    }
    // Only ever switches the button on, so a rewarded ad's button is left alone.
    if (auto* close = root->Find("Shade/Close"))
        if (!close->activeSelf() && left <= 0.f) close->SetActive(true);
}

// Brings the panels in line with views_ on each Update: makes the canvas when first needed,
// switches existing panels on or off, then builds the missing ones.
void AdNetwork::SyncViews() {
    auto* canvas = viewsCanvas_.get();
    bool anyShown = std::any_of(views_.begin(), views_.end(),
                                [](auto& v) { return v.second.visible && v.second.loaded; });
    if (!canvas) {
        if (!anyShown) return;
        auto& w = engine_->world();
        canvas = &ui::MakeCanvas(w, kViewsName, 29000);
        w.DontDestroyOnLoad(canvas);
        viewsCanvas_ = Handle<GameObject>(canvas);
    }
    // One picture per view; views that are gone or hidden are switched off.
    for (auto& child : canvas->children()) {
        // A panel carries its unit id as its name, and that is the whole link between the picture
        // and its state.
        auto it = views_.find(child->name());
        bool on = it != views_.end() && it->second.visible && it->second.loaded;
        if (child->activeSelf() != on) child->SetActive(on);
    }
    // Indexed by the stored position, from 0 at the top left to 8 at the bottom right, so both
    // position enums have to keep this order.
    static const glm::vec2 anchors[] = {ui::kTopLeft,    ui::kTop,    ui::kTopRight,
                                        ui::kCenter,     ui::kLeft,   ui::kRight,
                                        ui::kBottomLeft, ui::kBottom, ui::kBottomRight};
    for (auto& [unit, v] : views_) {
        // The unit id is a name, never a path ("a/b" is one view, not b inside a).
        bool made = false;
        for (auto& child : canvas->children()) made = made || child->name() == unit;
        if (!v.visible || !v.loaded || made) continue;
        glm::vec2 size =
            v.kind == AdKind::Banner ? glm::vec2{640.f, 100.f} : glm::vec2{600.f, 500.f};
        // Out-of-range positions go to the nearest end: 12 becomes 8, the bottom right.
        glm::vec2 anchor = anchors[std::clamp(v.position, 0, 8)];
        // The view's background colour with a sample creative on it: a light card with the
        // "AD" badge, as test ads look.
        Color back = v.background.a > 0.f ? v.background : Color{0.15f, 0.15f, 0.15f, 1.f};
        // A background with zero alpha counts as not set and gives the dark grey.
        auto& panel = ui::Panel(*canvas, unit, ui::RectSpec::At(anchor, {0.f, 0.f}, size), back);
        // Switched off here and on the pictures below, so the view does not take pointer hits from
        // the game's own interface.
        panel.GetComponent<ui::Image>()->raycastTarget = false;
        auto& creative =
            ui::Panel(panel, "Creative", ui::RectSpec::Fill(6.f), Color{0.98f, 0.97f, 0.93f, 1.f});
        creative.GetComponent<ui::Image>()->raycastTarget = false;
        creative.GetComponent<ui::Image>()->cornerRadius = 14.f;
        auto& badge =
            ui::Panel(creative, "Badge", ui::RectSpec::At(ui::kLeft, {14.f, 0.f}, {72.f, 44.f}),
                      Color{1.f, 0.62f, 0.16f, 1.f});
        badge.GetComponent<ui::Image>()->cornerRadius = 10.f;
        badge.GetComponent<ui::Image>()->raycastTarget = false;
        ui::Label(badge, "Text", "<b>AD</b>", ui::RectSpec::Fill(), 30.f, Color::White());
        ui::Label(creative, "Text",
                  v.kind == AdKind::Banner ? "Fresh deals every day!" : "Advertisement",
                  ui::RectSpec::Fill(96.f, 0.f, 12.f, 0.f), 32.f, Color{0.17f, 0.18f, 0.26f, 1.f});
    }
}

void AdNetwork::Update() {
    // Answers that are due, in the order they were posted (an answer may post more).
    double now = Now();
    // Walks by index because an answer may append to pending_, which can invalidate iterators.
    // With due times 1.0, 3.0 and 1.5 at time 2.0, the first runs, the second is stepped over and
    // the third runs.
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].due <= now) {
            // Moved out and erased before the call, since fn may make the vector reallocate. The
            // index stays put because the next entry has slid into this place.
            auto fn = std::move(pending_[i].fn);
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            fn();
        } else {
            ++i;
        }
    }
    // Runs after the answers, so a view loaded just now is drawn in the same Update, and before
    // the return below, so views work with no full-screen ad up.
    SyncViews();
    if (!showing_) return;
    if (!showing_->overlay) {  // the overlay went with its scene: end the ad
        Hide(false);
        return;
    }
    if (showing_->kind == AdKind::Rewarded && !showing_->rewarded && showingCountdown() <= 0.f) {
        // Set before the callback, so a handler that closes the ad does not make Hide pay again.
        showing_->rewarded = true;
        Rewarded.rewardReceived.Invoke(showing_->unit, Reward{"coins", 1}, showing_->info);
        // The handler may have ended the ad, and the code below needs showing_.
        if (!showing_) return;
    }
    // Applies to all full-screen kinds and counts from shownAt. With the default settings a
    // rewarded ad pays at 15 seconds and closes itself at 30. Checking after the reward lets an ad
    // that reaches both limits in one Update still pay.
    if (now - showing_->shownAt >= Setting(kTimeoutKey, 30.f)) {
        engine_->log().Info("{}: {} unit {} timed out", kNetworkName, AdKindName(showing_->kind),
                            showing_->unit);
        Hide(false);  // a rewarded ad that ran to the end has already paid above
        return;
    }
    RefreshOverlay();
}

}  // namespace engine::services
