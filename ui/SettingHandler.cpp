#include "ui/SettingHandler.h"

#include "core/Analytics.h"
#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// Shows `on` and hides `off` when `value`, the other way round otherwise.
void ShowSwitch(const engine::Handle<engine::GameObject>& on,
                const engine::Handle<engine::GameObject>& off, bool value) {
    if (auto* o = on.get()) o->SetActive(value);
    if (auto* o = off.get()) o->SetActive(!value);
}

bool IsShown(const engine::Handle<engine::GameObject>& look) {
    auto* o = look.get();
    return o && o->activeSelf();
}

// The selected quality button stands out in the highlight colour.
constexpr engine::Color kSelected{1.f, 0.541f, 0.239f, 1.f};
constexpr engine::Color kUnselected{0.239f, 0.545f, 1.f, 1.f};

}  // namespace

void SettingHandler::Awake() {
    // The switches are wired here once, so a press flips exactly once however often the
    // screen has been opened.
    if (wired_) return;
    wired_ = true;
    if (auto* b = Music.get()) b->onClick.AddPersistentListener(this, &SettingHandler::MusicFlip);
    if (auto* b = Sound.get()) b->onClick.AddPersistentListener(this, &SettingHandler::SoundFlip);
}

void SettingHandler::OnEnable() {
    DesignEvent(engine(), "Settings_Opened");
    // The screen shows what is saved now (a script may have written the store meanwhile).
    if (auto gm = GameManager::instance) gm->LoadData();
    const PlayerPrefData* saved = GameManager::Data();
    SetMusic(saved ? saved->Music : true);
    SetSound(saved ? saved->Sound : true);
    if (saved) {
        const int32_t quality = saved->Quality;
        if (IsQualityLevel(quality))
            currentQuality = quality == 0 ? lowQuality : quality == 1 ? mediumQuality : highQuality;
    }
    ShowSelected();
    // On the menu manager, which stays up: a screen left within the 2 s would stop the routine
    // and leave the panel over every screen.
    if (auto ui = UIManager::instance) ui->RunFakeLoadingScreen();
}

void SettingHandler::MusicFlip() {
    SetMusic(!IsShown(OnMusic));
}

void SettingHandler::SoundFlip() {
    SetSound(!IsShown(OnSound));
}

void SettingHandler::SetMusic(bool value) {
    ShowSwitch(OnMusic, OffMusic, value);
    if (auto a = AudioManager::instance) a->MusicToggle(value);
}

void SettingHandler::SetSound(bool value) {
    ShowSwitch(OnSound, OffSound, value);
    if (auto a = AudioManager::instance) a->SoundToggle(value);
}

void SettingHandler::SetQuality(int32_t level) {
    auto& log = engine().log();
    log.Info("Quality Set {}", level);
    if (!IsQualityLevel(level)) {
        // Only the three levels exist; anything else would leave a level in the save that no
        // start could apply.
        log.Info("Quality {} is not a quality level (0-2): ignored", level);
        return;
    }
    currentQuality = level == 0 ? lowQuality : level == 1 ? mediumQuality : highQuality;
    engine().app().SetQualityLevel(level);
    ShowSelected();
    if (GameManager::Edit([level](PlayerPrefData& d) { d.Quality = level; }))
        log.Info("Quality saved {}", level);
}

void SettingHandler::ShowSelected() {
    for (const Quality* q : {&lowQuality, &mediumQuality, &highQuality})
        if (auto* img = q->QualityButton.get())
            img->color = q->type == currentQuality.type && currentQuality.QualityButton
                             ? kSelected
                             : kUnselected;
}

void SavedQuality::Start() {
    const PlayerPrefData* record = GameManager::Data();
    if (!record) return;
    const int32_t saved = record->Quality;
    if (!SettingHandler::IsQualityLevel(saved)) {
        engine().log().Info("Saved quality {} is not a quality level (0-2): ignored", saved);
        return;
    }
    engine().app().SetQualityLevel(saved);
    applied = saved;
    engine().log().Info("Quality applied {}", saved);
}

void ConcentForm::Start() {
    LoadData();
}

void ConcentForm::LoadData() {
    if (!engine::ReadSavedFlag(engine().settings(), &engine().log(), kAgreementKey, "consent")) {
        PassConsent(engine(), false);
        return;
    }
    PassConsent(engine(), true);
    world().Destroy(&gameObject());
}

void ConcentForm::SaveData() {
    engine().settings().SetInt(kAgreementKey, 1);
    PassConsent(engine(), true);
}

void ConcentForm::GoToPrivacyPolicy() {
    const AdsData* ads = AdsManager::RunningAdData();
    const std::string address = ads ? ads->PrivacyPolicy : std::string();
    if (!engine::App::IsWebAddress(address)) {
        engine().log().Info("Privacy policy address \"{}\" is not a web address: not opened",
                            address);
        return;
    }
    engine().app().OpenURL(address);
    if (auto a = AudioManager::instance) a->TapSound();
}

void ConcentForm::PassConsent(engine::Engine& eng, bool granted) {
    if (auto* ads = engine::services::AdNetwork::Of(eng)) ads->SetHasUserConsent(granted);
    if (auto* analytics = engine::services::Analytics::Of(eng)) analytics->SetConsent(granted);
}

}  // namespace game
