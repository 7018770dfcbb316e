/*
 * Plays the game's sounds through two separate components. AudioManager sends interface one-shots
 * to one source and background music to another, and applies the saved music and sound switches as
 * mixer levels; Awake claims the single instance and finds the source, OnEnable connects the music
 * event, and Start schedules the first SetAudio. Audio_Lumbrisk plays random clips from lists and
 * runs a radio whose songs are loaded by path in a coroutine. An unset source handle makes a call
 * do nothing.
 */
#include "audio/AudioManager.h"

#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "core/RunWideCalls.h"
#include "core/Singleton.h"
#include "platform/engine/Engine.h"

namespace game {

std::string SoundPath(std::string_view fieldName) {
    return "Sounds/" + std::string(fieldName);
}

namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

// ---- one-shots ----
void AudioManager::PlayOnce(const ClipPtr& clip) {
    // The interface sound methods below all go through here, so an unassigned clip or a missing
    // source means silence, not a failure. mSource is set in Awake, so nothing sounds before that.
    if (!clip) return;
    if (auto* s = mSource.get()) s->PlayOneShot(clip);
}

void AudioManager::TapSound() {
    PlayOnce(Tap_Sound);
}
void AudioManager::TapBackSound() {
    PlayOnce(Tap_BackSound);
}
void AudioManager::BackButtonSound() {
    PlayOnce(Play_Button);
}
void AudioManager::PopupSound() {
    PlayOnce(Popup_Sound);
}
void AudioManager::BuySound() {
    PlayOnce(Buy_sound);
}
void AudioManager::LowCoinsSound() {
    PlayOnce(Low_Coins);
}
void AudioManager::ModeSelectionSound() {
    PlayOnce(Selection_Sound);
}
void AudioManager::MenuSelectionSOund() {
    PlayOnce(Menu_Selection);
}
void AudioManager::LevelCompleteSound() {
    PlayOnce(Level_Complete);
}
void AudioManager::InstructionPanelSound() {
    PlayOnce(RingSound);
}
void AudioManager::Storesounds() {
    PlayOnce(storesound);
}
void AudioManager::Itemclicked() {
    PlayOnce(itemclickedsound);
}
void AudioManager::PickupItem() {
    PlayOnce(Pick_Item);
}
void AudioManager::DropItem() {
    PlayOnce(Drop_Item);
}
void AudioManager::HintSound(std::string soundName) {
    (void)soundName;
    // The same clip plays whatever name is passed.
    PlayOnce(hintClip);
}

// ---- switches ----
void AudioManager::SetMixer(const char* param, bool on) {
    // Switching off lowers the level and stops nothing: 0 dB leaves the signal unchanged, while
    // -80 dB scales its amplitude to 0.0001.
    engine().audio().SetFloat(param, on ? kOnDb : kOffDb);
}

void AudioManager::MusicToggle(bool value) {
    // The record is edited first. If Edit reports failure, the mixer is left alone so that what is
    // heard still matches what is stored.
    if (!GameManager::Edit([value](PlayerPrefData& d) { d.Music = value; })) return;
    SetMixer("MusicVolume", value);
}

void AudioManager::SoundToggle(bool value) {
    if (!GameManager::Edit([value](PlayerPrefData& d) { d.Sound = value; })) return;
    SetMixer("SoundVolume", value);
}

void AudioManager::SetAudio() {
    auto& mixer = engine().audio();
    // Runs before and after the change so the log shows both levels. db stays 0 if the parameter
    // can't be read, and music is reported as on when there is no record.
    auto logState = [&] {
        float db = 0.f;
        bool read = mixer.GetFloat("MusicVolume", db);
        const PlayerPrefData* data = GameManager::Data();
        engine().log().Info("Volume Changed called {} = {} --- {}", TrueFalse(read), db,
                            TrueFalse(data ? data->Music : true));
    };
    logState();
    // Without a record the mixer keeps its current levels.
    if (const PlayerPrefData* data = GameManager::Data()) {
        if (data->Music) {
            engine().log().Info("inside true");
            SetMixer("MusicVolume", true);
        } else {
            engine().log().Info("inside false");
            SetMixer("MusicVolume", false);
        }
        SetMixer("SoundVolume", data->Sound);
    }
    logState();
}

// ---- music ----
void AudioManager::SetBgMusic(ClipPtr newMusic, float volume) {
    // The volume is remembered even when there is no source to apply it to.
    bgCurrentVolume = volume;
    auto* src = bgSource.get();
    if (!src) return;
    // isMusic gates the source's own volume, separately from the mixer level that MusicToggle
    // sets.
    src->SetVolume(isMusic ? volume : 0.f);
    // A null clip changes only the volume and leaves the current music in place; a new clip starts
    // at once.
    if (newMusic) {
        src->clip = std::move(newMusic);
        src->Play();
    }
}

void AudioManager::SetBgMusicByPath(std::string clipPath, float volume) {
    // An empty path or "none" leaves this null, so SetBgMusic adjusts the volume without changing
    // the music.
    ClipPtr clip;
    if (!clipPath.empty() && clipPath != "none")
        clip = engine().resources().Get<engine::AudioClip>(clipPath);
    SetBgMusic(std::move(clip), volume);
}

void AudioManager::StopBGMusic() {
    if (auto* src = bgSource.get()) src->Stop();
}

// ---- lifecycle ----
void AudioManager::Awake() {
    // A second manager that fails to claim the instance leaves here, before it can replace the
    // callbacks registered below.
    if (!ClaimInstance(*this, instance, true)) return;
    auto& offers = runwide::OffersOf(engine());
    offers.tapSound = runwide::Bound(*this, [](AudioManager& a) { a.TapSound(); });
    offers.menuSelectionSound =
        runwide::Bound(*this, [](AudioManager& a) { a.MenuSelectionSOund(); });
    offers.levelCompleteSound =
        runwide::Bound(*this, [](AudioManager& a) { a.LevelCompleteSound(); });
    offers.modeSelectionSound =
        runwide::Bound(*this, [](AudioManager& a) { a.ModeSelectionSound(); });
    mSource = engine::Handle<engine::AudioSource>(gameObject().GetComponent<engine::AudioSource>());
    GameManager::Data();  // the record is loaded by the first manager that needs it
}

void AudioManager::OnEnable() {
    // The callback holds a handle rather than this, so an update arriving after the manager is
    // gone finds null and does nothing.
    auto self = handle<AudioManager>();
    EventsManager::OnBgMusicUpdate.Set([self](ClipPtr clip, float volume) {
        if (auto* a = self.get()) a->SetBgMusic(std::move(clip), volume);
    });
}

void AudioManager::OnDisable() {
    // Pairs with the Set in OnEnable, so a disabled manager no longer receives music updates.
    EventsManager::OnBgMusicUpdate.Clear();
}

void AudioManager::Start() {
    // The saved switches reach the mixer 0.01 seconds after Start, not during it.
    Invoke(&AudioManager::SetAudio, 0.01f);
}

void AudioManager::OnDestroy() {
    // Only the registered manager clears the instance, so destroying a duplicate leaves the real
    // one reachable.
    if (instance.get() == this) instance.reset();
}

// ---- Audio_Lumbrisk ----
void Audio_Lumbrisk::Awake() {
    // There is no claim check as in AudioManager: the last one to wake takes Instance.
    Instance = handle<Audio_Lumbrisk>();
}

void Audio_Lumbrisk::PlayRandom(const std::vector<ClipPtr>& clips,
                                const engine::Handle<engine::AudioSource>& on) {
    // Returning on an empty list keeps the random index valid: three clips give 0, 1 or 2.
    if (clips.empty()) return;
    auto* src = on.get();
    if (!src) return;
    int i = engine().random().Range(0, static_cast<int>(clips.size()));
    // The source holds one clip at a time, so effects sharing a source replace each other, as the
    // men's and women's clips do on hitAudioSource.
    src->clip = clips[static_cast<size_t>(i)];
    src->Play();
}

void Audio_Lumbrisk::PlayMenDieAudio() {
    PlayRandom(menDieClips, hitAudioSource);
}
void Audio_Lumbrisk::PlayWomenDieAudio() {
    PlayRandom(womenDieClips, hitAudioSource);
}
void Audio_Lumbrisk::PlayCarExplosionClip() {
    PlayRandom(explosionClips, audioSource);
}
void Audio_Lumbrisk::OpenCarDoorClip() {
    PlayRandom(doorCarOpenClips, audioSource);
}
void Audio_Lumbrisk::CloseCarDoorClip() {
    PlayRandom(doorCarCloseClips, audioSource);
}

void Audio_Lumbrisk::PlayExitCarFrictionClip() {
    auto* src = extraAudioSource.get();
    if (!src || !exitCarFrictionClip) return;
    src->clip = exitCarFrictionClip;
    src->Play();
}

void Audio_Lumbrisk::PlayMissionCompleteAudio() {
    if (auto* src = extraAudioSource.get()) src->PlayOneShot(missionCompleteClip);
}

void Audio_Lumbrisk::PlayObjectCollectedAudio() {
    if (auto* src = extraAudioSource.get()) src->PlayOneShot(objectCollectClip);
}

void Audio_Lumbrisk::PlayRadioSong() {
    if (songsName.empty()) return;
    songIndex = engine().random().Range(0, static_cast<int>(songsName.size()));
    StartCoroutine(LoadSong());
}

void Audio_Lumbrisk::PlayNextSong() {
    if (songsName.empty()) return;
    int n = static_cast<int>(songsName.size());
    // Wraps past the end: with 5 songs, index 4 goes to 0.
    songIndex = (songIndex + 1) % n;
    StartCoroutine(LoadSong());
}

void Audio_Lumbrisk::PlayPreviousSong() {
    if (songsName.empty()) return;
    int n = static_cast<int>(songsName.size());
    // In C++ the remainder of a negative number is negative, so n is added before the second
    // remainder. With 5 songs, index 0 gives -1, then 4; index 3 gives 2, then 7, then 2.
    songIndex = ((songIndex - 1) % n + n) % n;
    StartCoroutine(LoadSong());
}

void Audio_Lumbrisk::StopRadio() {
    if (auto* src = radioAudioSource.get()) src->Stop();
}

engine::Routine Audio_Lumbrisk::LoadSong() {
    // songIndex is a public field, so it is checked again here before it is used to index the
    // list.
    if (songIndex < 0 || songIndex >= static_cast<int>(songsName.size())) co_return;
    // Each load takes a new number. If two songs are requested within one frame, the loads get 1
    // and 2; on resuming, the first sees that loadToken_ is 2 and quits, so only the last request
    // plays.
    int token = ++loadToken_;
    resourcesRequest = ResourceRequest{songsName[static_cast<size_t>(songIndex)], false};
    // The load completes on a later frame; check once per frame.
    co_await engine::NextFrame{};
    if (token != loadToken_) co_return;  // a newer song was asked for meanwhile
    // resourcesRequest is shared by all loads and a newer one overwrites it, so it may be read
    // only after the token check.
    auto clip = engine().resources().Get<engine::AudioClip>(resourcesRequest.path);
    resourcesRequest.isDone = true;
    // Looked up after the wait, because the source may have gone in the meantime.
    auto* src = radioAudioSource.get();
    if (!src) co_return;
    src->clip = clip;
    // If the song can't be found, the radio is stopped so the previous one doesn't play on.
    if (clip)
        src->Play();
    else
        src->Stop();
}

}  // namespace game
