#pragma once
// The audio manager: interface and feedback one-shots, the background music handed over through
// the game-wide music slot, and the music and sound switches applied to the mixer.
// Audio_Lumbrisk: a stand-alone player of randomised effects and a radio of songs by path.

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Object.h"
#include "platform/services/ClipCodec.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

using ClipPtr = std::shared_ptr<engine::AudioClip>;

class AudioManager : public engine::Component {
    SM_COMPONENT(AudioManager, instance, mSource, hintClip, handbookCloseClip, isMusic, isSound,
                 Tap_Sound, Tap_BackSound, Play_Button, Popup_Sound, Buy_sound, Low_Coins,
                 Selection_Sound, Menu_Selection, Level_Complete, RingSound, storesound,
                 itemclickedsound, Pick_Item, Drop_Item, bgSource, bgCurrentVolume, bgMusics,
                 MasterMixer)
  public:
    static inline engine::Instance<AudioManager> instance;

    // Mixer levels of the two switches, in decibels.
    static constexpr float kOnDb = 0.f;
    static constexpr float kOffDb = -80.f;

    engine::Handle<engine::AudioSource> mSource;
    ClipPtr hintClip;
    ClipPtr handbookCloseClip;
    bool isMusic = true;
    bool isSound = true;
    ClipPtr Tap_Sound, Tap_BackSound, Play_Button, Popup_Sound, Buy_sound, Low_Coins,
        Selection_Sound, Menu_Selection, Level_Complete, RingSound, storesound, itemclickedsound,
        Pick_Item, Drop_Item;
    engine::Handle<engine::AudioSource> bgSource;
    float bgCurrentVolume = 0.f;
    std::vector<ClipPtr> bgMusics;
    // The authored mixer: the engine's mixer, named by its root group. Its exposed parameters
    // "MusicVolume" and "SoundVolume" route the music and the effects.
    std::string MasterMixer = "Master";

    // ---- one-shots ----
    void TapSound();
    void TapBackSound();
    void BackButtonSound();
    void PopupSound();
    void BuySound();
    void LowCoinsSound();
    void ModeSelectionSound();
    void MenuSelectionSOund();
    void LevelCompleteSound();
    void InstructionPanelSound();
    void Storesounds();
    void Itemclicked();
    void PickupItem();
    void DropItem();
    void HintSound(std::string soundName);

    // ---- switches and music ----
    void MusicToggle(bool value);
    void SoundToggle(bool value);
    void SetBgMusic(ClipPtr newMusic, float volume);
    // The same, naming the clip by resource path ("" or "none": no clip) for scripts.
    void SetBgMusicByPath(std::string clipPath, float volume);
    void StopBGMusic();
    void SetAudio();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void PlayOnce(const ClipPtr& clip);
    void SetMixer(const char* param, bool on);
};

class Audio_Lumbrisk : public engine::Component {
    SM_COMPONENT(Audio_Lumbrisk, Instance, menDieClips, womenDieClips, explosionClips,
                 doorCarOpenClips, doorCarCloseClips, missionCompleteClip, exitCarFrictionClip,
                 objectCollectClip, audioSource, hitAudioSource, extraAudioSource, radioAudioSource,
                 songs, songsName, songIndex, resourcesRequest)
  public:
    static inline engine::Instance<Audio_Lumbrisk> Instance;

    // A pending load of a clip from the resources, checked once per frame.
    struct ResourceRequest {
        std::string path;
        bool isDone = false;
        SM_RECORD(ResourceRequest, path, isDone)
    };

    std::vector<ClipPtr> menDieClips, womenDieClips, explosionClips, doorCarOpenClips,
        doorCarCloseClips;
    ClipPtr missionCompleteClip, exitCarFrictionClip, objectCollectClip;
    engine::Handle<engine::AudioSource> audioSource, hitAudioSource, extraAudioSource,
        radioAudioSource;
    std::vector<ClipPtr> songs;
    std::vector<std::string> songsName;
    int songIndex = 0;
    ResourceRequest resourcesRequest;

    void PlayMenDieAudio();
    void PlayWomenDieAudio();
    void PlayCarExplosionClip();
    void OpenCarDoorClip();
    void CloseCarDoorClip();
    void PlayExitCarFrictionClip();
    void PlayMissionCompleteAudio();
    void PlayObjectCollectedAudio();
    void PlayRadioSong();
    void PlayNextSong();
    void PlayPreviousSong();
    void StopRadio();

    void Awake() override;

  private:
    void PlayRandom(const std::vector<ClipPtr>& clips,
                    const engine::Handle<engine::AudioSource>& on);
    engine::Routine LoadSong();
    int loadToken_ = 0;
};

// Resource path of a game sound clip: "Sounds/" + the AudioManager field that holds it.
std::string SoundPath(std::string_view fieldName);

}  // namespace game
