/*
 * Fills the engine's type registry with two sound components, AudioManager and Audio_Lumbrisk. For
 * each type, one chain of Op calls pairs a text name with a pointer to a member function. No sound
 * is played here; the function only records which method a name leads to.
 */
#include "audio/AudioTypes.h"

#include "audio/AudioManager.h"

namespace game {

void RegisterAudioTypes(engine::TypeRegistry& types) {
    using AM = AudioManager;
    // The string is the public name and need not match the method: SetBgMusic leads to
    // SetBgMusicByPath. Renaming a method leaves callers alone as long as its string stays, odd
    // spellings such as MenuSelectionSOund included.
    types.Type<AM>()
        .Op("TapSound", &AM::TapSound)
        .Op("TapBackSound", &AM::TapBackSound)
        .Op("BackButtonSound", &AM::BackButtonSound)
        .Op("PopupSound", &AM::PopupSound)
        .Op("BuySound", &AM::BuySound)
        .Op("LowCoinsSound", &AM::LowCoinsSound)
        .Op("ModeSelectionSound", &AM::ModeSelectionSound)
        .Op("MenuSelectionSOund", &AM::MenuSelectionSOund)
        .Op("LevelCompleteSound", &AM::LevelCompleteSound)
        .Op("InstructionPanelSound", &AM::InstructionPanelSound)
        .Op("Storesounds", &AM::Storesounds)
        .Op("Itemclicked", &AM::Itemclicked)
        .Op("PickupItem", &AM::PickupItem)
        .Op("DropItem", &AM::DropItem)
        .Op("HintSound", &AM::HintSound)
        .Op("MusicToggle", &AM::MusicToggle)
        .Op("SoundToggle", &AM::SoundToggle)
        .Op("SetBgMusic", &AM::SetBgMusicByPath)
        .Op("StopBGMusic", &AM::StopBGMusic)
        .Op("SetAudio", &AM::SetAudio);
    using AL = Audio_Lumbrisk;
    // A separate entry from AudioManager's, so these names belong to Audio_Lumbrisk alone.
    types.Type<AL>()
        .Op("PlayMenDieAudio", &AL::PlayMenDieAudio)
        .Op("PlayWomenDieAudio", &AL::PlayWomenDieAudio)
        .Op("PlayCarExplosionClip", &AL::PlayCarExplosionClip)
        .Op("OpenCarDoorClip", &AL::OpenCarDoorClip)
        .Op("CloseCarDoorClip", &AL::CloseCarDoorClip)
        .Op("PlayExitCarFrictionClip", &AL::PlayExitCarFrictionClip)
        .Op("PlayMissionCompleteAudio", &AL::PlayMissionCompleteAudio)
        .Op("PlayObjectCollectedAudio", &AL::PlayObjectCollectedAudio)
        .Op("PlayRadioSong", &AL::PlayRadioSong)
        .Op("PlayNextSong", &AL::PlayNextSong)
        .Op("PlayPreviousSong", &AL::PlayPreviousSong)
        .Op("StopRadio", &AL::StopRadio);
}

}  // namespace game
