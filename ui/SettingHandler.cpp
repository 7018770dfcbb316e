#include "ui/SettingHandler.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/RunWideCalls.h"
#include "platform/engine/Engine.h"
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
    runwide::DesignEvent(engine(), "Settings_Opened");
    auto gm = GameManager::instance;
    if (gm) gm->LoadData();
    const bool music = gm && gm->playerPrefData ? gm->playerPrefData->Music : true;
    const bool sound = gm && gm->playerPrefData ? gm->playerPrefData->Sound : true;
    SetMusic(music);
    SetSound(sound);
    if (gm && gm->playerPrefData) {
        const int32_t saved = gm->playerPrefData->Quality;
        if (IsQualityLevel(saved))
            currentQuality = saved == 0 ? lowQuality : saved == 1 ? mediumQuality : highQuality;
    }
    ShowSelected();
    if (auto ui = UIManager::instance) StartCoroutine(ui->ShowFakeLoadingScreen());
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
    auto gm = GameManager::instance;
    if (!gm) return;
    if (!gm->playerPrefData) gm->LoadData();
    gm->playerPrefData->Quality = level;
    log.Info("Quality saved {}", level);
    gm->SaveData();
}

void SettingHandler::ShowSelected() {
    for (const Quality* q : {&lowQuality, &mediumQuality, &highQuality})
        if (auto* img = q->QualityButton.get())
            img->color = q->type == currentQuality.type && currentQuality.QualityButton
                             ? kSelected
                             : kUnselected;
}

void SavedQuality::Start() {
    auto gm = GameManager::instance;
    if (!gm) return;
    if (!gm->playerPrefData) gm->LoadData();
    if (!gm->playerPrefData) return;
    const int32_t saved = gm->playerPrefData->Quality;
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
    if (!engine().settings().HasKey(kAgreementKey)) {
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
    auto links = runwide::AdLinks();
    const std::string address = links ? links->PrivacyPolicy : std::string();
    if (!engine::App::IsWebAddress(address)) {
        engine().log().Info("Privacy policy address \"{}\" is not a web address: not opened",
                            address);
        return;
    }
    engine().app().OpenURL(address);
    runwide::TapSound();
}

void ConcentForm::PassConsent(engine::Engine& eng, bool granted) {
    if (auto* ads = engine::services::AdNetwork::Of(eng)) ads->SetHasUserConsent(granted);
    if (auto* analytics = engine::services::Analytics::Of(eng)) analytics->SetConsent(granted);
}

}  // namespace game
