/*
 * Sets up the run-wide services in two stages and gives scripts a way to reach them.
 * AddGameServices works on the engine: it adds the ad network and analytics, prepares the mixer
 * groups and registers the sound clips. AddServiceManagers then builds the manager objects in a
 * scene, and these look up their clips by resource path and name the mixer groups, so the engine
 * stage has to run first. The two script functions read analytics events and steer the ad network
 * through the same services and the settings store.
 */
#include "content/Services.h"

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "audio/AudioManager.h"
#include "core/PausesTime.h"
#include "economy/EconomySystemManager.h"
#include "platform/engine/Beside.h"
#include "platform/engine/audio/SoundSynth.h"
#include "platform/engine/ui/Ui.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"

#include <future>
#include <map>

namespace game {

namespace {

using engine::services::AdNetwork;
using engine::services::Analytics;

// Each clip field of the audio manager and the synthesised sound it plays.
struct ClipSpec {
    // Serves three ends: the manager's field name, the clip's own name and, through SoundPath, the
    // key under which the clip is registered and found again.
    const char* field;
    // May repeat between entries: "back" serves three fields but is synthesised once.
    const char* synth;
};
constexpr ClipSpec kClips[] = {
    {"hintClip", "popup"},
    {"handbookCloseClip", "back"},
    {"Tap_Sound", "tap"},
    {"Tap_BackSound", "back"},
    {"Play_Button", "back"},
    {"Popup_Sound", "popup"},
    {"Buy_sound", "buy"},
    {"Low_Coins", "error"},
    {"Selection_Sound", "wheel_tick"},
    {"Menu_Selection", "tap"},
    {"Level_Complete", "level_complete"},
    {"RingSound", "ring"},
    {"storesound", "register"},
    {"itemclickedsound", "scanner_beep"},
    {"Pick_Item", "pickup"},
    {"Drop_Item", "drop"},
    {"bgMusics", "music_loop"},
};

// The authored shop database text that EconomySystem loads.
constexpr const char* kShopDatabase = R"({"ShopItems":[
{"Name":"Shelf","Price":"100","Type":"Equipment"},
{"Name":"Fridge","Price":"250","Type":"Equipment"},
{"Name":"Plant","Price":"50","Type":"Decor"}],"version":"1"})";

// The result is null for a field that has not been registered; RegisterClips relies on this to
// tell which clips are still to be made.
ClipPtr Clip(engine::Engine& eng, const char* field) {
    return eng.resources().Get<engine::AudioClip>(SoundPath(field));
}

// Each distinct sound is synthesised beside the game (on its own thread where there are
// threads), started at boot and waited for by
// nobody: a clip carries its length at once and its samples once they are made (the backend
// starts a loop asked for earlier, the music, as soon as they are). A headless run hears
// nothing: its clips carry only their lengths, which is all its silent voices need.
void RegisterClips(engine::Engine& eng) {
    const bool headless = eng.config().headless;
    using Pcm = std::shared_ptr<const engine::audio::PcmClip>;
    // Keyed by synth name, not by field, so that the 17 fields need only 13 syntheses. The futures
    // are shared because several clips may wait for the same samples.
    std::map<std::string, std::shared_future<Pcm>> pcm;
    for (auto& c : kClips) {
        // Nothing is started in a headless run, for a clip that is already registered, or for a
        // sound already under way for an earlier field.
        if (headless || eng.resources().Get<engine::AudioClip>(SoundPath(c.field)) ||
            pcm.count(c.synth))
            continue;
        // The task owns a copy of the name, so it does not depend on the loop variable while it
        // runs on its own.
        pcm[c.synth] = engine::RunBeside([name = std::string(c.synth)] {
                           return Pcm(std::make_shared<engine::audio::PcmClip>(
                               engine::audio::Synthesize(name)));
                       }).share();
    }
    for (auto& c : kClips) {
        // A clip registered beforehand is kept, which also makes a second call harmless to the
        // existing clips.
        if (eng.resources().Get<engine::AudioClip>(SoundPath(c.field))) continue;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = c.field;
        clip->seconds = engine::audio::ClipSeconds(c.synth);
        // The lookup cannot fail here: the first loop started a future for the synth name of every
        // clip that was unregistered, and this loop only reaches those same clips.
        if (!headless) clip->pending = pcm.at(c.synth);
        eng.resources().Register<engine::AudioClip>(SoundPath(c.field), clip);
    }
}

void SetUpMixer(engine::Engine& eng) {
    auto& mixer = eng.audio();
    // Groups are added only when absent, so the set-up can be repeated; they come before the
    // parameters, which refer to them by name.
    if (!mixer.HasGroup("Music")) mixer.AddGroup("Music");
    if (!mixer.HasGroup("SFX")) mixer.AddGroup("SFX");
    mixer.ExposeParameter("MusicVolume", "Music");
    mixer.ExposeParameter("SoundVolume", "SFX");
}

void BuildAudioManager(engine::GameObject& parent) {
    auto& w = parent.world();
    auto& eng = w.engine();
    auto& go = w.CreateObject("AudioManager", &parent);
    auto& effects = go.AddComponent<engine::AudioSource>();
    effects.outputAudioMixerGroup = "SFX";
    auto& musicGo = w.CreateObject("BackgroundMusic", &go);
    auto& music = musicGo.AddComponent<engine::AudioSource>();
    music.outputAudioMixerGroup = "Music";
    music.loop = true;
    // The store's music loop plays from the first menu on; the Music switch silences its
    // mixer group ("MusicVolume").
    music.clip = Clip(eng, "bgMusics");
    // The source belongs to the enclosing construction, so it wakes with its clip, loop flag and
    // mixer group already set.
    music.playOnAwake = true;

    auto& a = go.AddComponent<AudioManager>();
    a.mSource = engine::Handle<engine::AudioSource>(&effects);
    a.bgSource = engine::Handle<engine::AudioSource>(&music);
    a.hintClip = Clip(eng, "hintClip");
    a.handbookCloseClip = Clip(eng, "handbookCloseClip");
    a.Tap_Sound = Clip(eng, "Tap_Sound");
    a.Tap_BackSound = Clip(eng, "Tap_BackSound");
    a.Play_Button = Clip(eng, "Play_Button");
    a.Popup_Sound = Clip(eng, "Popup_Sound");
    a.Buy_sound = Clip(eng, "Buy_sound");
    a.Low_Coins = Clip(eng, "Low_Coins");
    a.Selection_Sound = Clip(eng, "Selection_Sound");
    a.Menu_Selection = Clip(eng, "Menu_Selection");
    a.Level_Complete = Clip(eng, "Level_Complete");
    a.RingSound = Clip(eng, "RingSound");
    a.storesound = Clip(eng, "storesound");
    a.itemclickedsound = Clip(eng, "itemclickedsound");
    a.Pick_Item = Clip(eng, "Pick_Item");
    a.Drop_Item = Clip(eng, "Drop_Item");
    // The playlist gets its single track only if the clip was registered, so it never receives a
    // null entry from here.
    if (auto bg = Clip(eng, "bgMusics")) a.bgMusics = {bg};
    a.MasterMixer = "Master";

    // The stand-alone effects player and radio (bound to authored events only).
    auto& lumbrisk = w.CreateObject("Audio_Lumbrisk", &go);
    auto& lb = lumbrisk.AddComponent<Audio_Lumbrisk>();
    // Gives each source a child object of its own, named after the field it fills, and returns a
    // handle to it. Three go to the effects group and the radio goes to the music group, so the
    // Music switch covers the radio as well.
    auto source = [&](const char* name, const char* group) {
        auto& s = w.CreateObject(name, &lumbrisk).AddComponent<engine::AudioSource>();
        s.outputAudioMixerGroup = group;
        return engine::Handle<engine::AudioSource>(&s);
    };
    lb.audioSource = source("audioSource", "SFX");
    lb.hitAudioSource = source("hitAudioSource", "SFX");
    lb.extraAudioSource = source("extraAudioSource", "SFX");
    lb.radioAudioSource = source("radioAudioSource", "Music");
    lb.missionCompleteClip = Clip(eng, "Level_Complete");
    lb.objectCollectClip = Clip(eng, "Pick_Item");
    // Songs are listed by resource path, unlike the clip fields above, which hold the clip itself.
    lb.songsName = {SoundPath("bgMusics")};
}

void BuildWallet(engine::GameObject& parent) {
    auto& w = parent.world();
    auto& go = w.CreateObject("EconomySystemManager", &parent);
    auto& wallet = go.AddComponent<EconomySystemManager>();
    wallet.Economy =
        w.engine().resources().LoadAsset<StoreItemsScriptableObject>("StoreItemsScriptableObject");
    wallet.MoneyPlayerPrefKey = "CoinPlayerPref";
    wallet.GemPlayerPrefKey = "GemPlayerPref";
    // Shares the wallet's object and receives its item list as JSON text, not as a data asset.
    auto& shop = go.AddComponent<EconomySystem>();
    shop.ReadShopDatabase = kShopDatabase;
}

void BuildAnalytics(engine::GameObject& parent) {
    auto& go = parent.world().CreateObject("AnalyticsManager", &parent);
    go.AddComponent<AnalyticsManager>();
    go.AddComponent<RevenueReporter>();
}

void BuildAds(engine::GameObject& parent) {
    namespace ui = engine::ui;
    auto& w = parent.world();
    auto& go = w.CreateObject("AdsManager", &parent);
    auto& ads = go.AddComponent<AdsManager>();
    auto data = w.engine().resources().LoadAsset<AdsData>("AdsData");
    // Both platforms point at the same data object, so a change made through one field shows in
    // the other.
    ads.AndroidAdData = data;
    ads.IosAdsData = data;
    ads.removeAds = false;

    // The overlay that frames the big image banner as a full-screen image ad.
    auto& overlay = w.CreateObject("ImageInterstitalAD", &go);
    overlay.AddComponent<ui::RectTransform>();
    auto& canvas = overlay.AddComponent<ui::Canvas>();
    // Far above the other canvases, such as the internet notice at 40, so that the ad covers them;
    // overrideSorting makes the canvas use this number as its own.
    canvas.sortingOrder = 20000;
    canvas.overrideSorting = true;
    auto& shade =
        ui::Panel(overlay, "Shade", ui::RectSpec::Fill(), engine::Color{0.f, 0.f, 0.f, 0.85f});
    ui::Label(shade, "Title", "Advertisement",
              ui::RectSpec::At(ui::kTop, {0.f, -40.f}, {900.f, 80.f}), 48.f,
              engine::Color::White());
    auto& frame = overlay.AddComponent<ImageInterstitalAD>();
    overlay.AddComponent<PausesTime>();  // game time stands still behind the ad
    auto overlayHandle = engine::Handle<ImageInterstitalAD>(&frame);
    // The button holds a handle, not a pointer, and checks it on each press, because the overlay
    // may be gone by then.
    ui::MakeButton(
        shade, "CloseButton", "X", ui::RectSpec::At(ui::kTopRight, {-40.f, -40.f}, {110.f, 110.f}),
        [overlayHandle] {
            if (auto* o = overlayHandle.get()) o->CloseAD();
        },
        engine::Color{0.9f, 0.9f, 0.9f, 1.f}, 56.f);
    // Hidden only after its children and components are in place; the ads manager keeps the handle
    // to bring it up later.
    overlay.SetActive(false);
    ads.imageInterstitalAD = overlayHandle;
}

}  // namespace

void AddServiceManagers(engine::GameObject& parent) {
    // One construction spans all four builders, so no manager wakes while another is half built.
    parent.world().Construct([&] {
        BuildAudioManager(parent);
        BuildWallet(parent);
        BuildAnalytics(parent);
        BuildAds(parent);
    });
}

void AddGameServices(engine::Engine& eng) {
    // Each service is added only if the engine has none yet, so calling this again does not create
    // a second one.
    if (!AdNetwork::Of(eng)) eng.AddService<AdNetwork>(eng);
    if (!Analytics::Of(eng)) eng.AddService<Analytics>(eng);
    SetUpMixer(eng);
    RegisterClips(eng);
}

std::vector<std::string> AnalyticsEventsForScripts(engine::Engine& eng) {
    // With the analytics service present its own list is the answer. Without it, the events are
    // rebuilt from the records in the settings outbox.
    if (auto* a = Analytics::Of(eng)) return a->EventsThisRun();
    std::vector<std::string> out;
    for (auto& r : eng.settings().ReadOutbox()) {
        auto s = Analytics::ShortForm(r);
        // An empty short form marks a record that has no script event, and it is left out.
        if (!s.empty()) out.push_back(std::move(s));
    }
    return out;
}

bool AdsScriptCommand(engine::Engine& eng, const std::string& what, std::string& err) {
    engine::services::FillMode mode;
    // The parsed mode serves only as a check that the word is known. What gets stored is the word
    // itself, so "nofill" is kept as "nofill" and works even when no ad network exists yet.
    if (AdNetwork::ParseFillMode(what, mode)) {
        eng.settings().SetString(AdNetwork::kFillKey, what);
        return true;
    }
    if (what == "reward" || what == "close") {
        auto* net = AdNetwork::Of(eng);
        // Both words need an ad on screen. Otherwise "reward" fails with "ads reward: no
        // full-screen ad is showing", and the caller gets false.
        if (!net || !net->showingFullscreen()) {
            err = "ads " + what + ": no full-screen ad is showing";
            return false;
        }
        // The flag says whether the reward was earned: true for "reward", false for "close".
        net->FinishShowing(what == "reward");
        return true;
    }
    err = "ads: unknown command \"" + what +
          "\" (fill, nofill, failload, faildisplay, reward, close)";
    return false;
}

}  // namespace game
