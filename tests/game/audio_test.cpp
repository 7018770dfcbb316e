// The audio manager: one-shots named after their clip fields, the saved music and sound
// switches on the mixer, the background music slot, and the stand-alone radio.
#include "audio/AudioManager.h"
#include "content/Services.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "wallet_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using namespace game;
using services_test::Game;

namespace {

AudioManager& Audio() {
    return *AudioManager::instance;
}

// The odd starting value matches neither 0 nor -80 dB, so a parameter that GetFloat leaves
// unwritten fails the caller's check.
float Db(engine::Engine& eng, const char* param) {
    float db = 1234.f;
    eng.audio().GetFloat(param, db);
    return db;
}

}  // namespace

TEST(AudioOneShots, EachOperationPlaysTheClipOfItsFieldOnce) {
    Game g;
    // Pairs each operation, as a pointer to member function, with the name of the clip it must
    // play, so a new sound needs one more row.
    struct Case {
        void (AudioManager::*op)();
        const char* clip;
    } cases[] = {
        {&AudioManager::TapSound, "Tap_Sound"},
        {&AudioManager::TapBackSound, "Tap_BackSound"},
        {&AudioManager::BackButtonSound, "Play_Button"},
        {&AudioManager::PopupSound, "Popup_Sound"},
        {&AudioManager::BuySound, "Buy_sound"},
        {&AudioManager::LowCoinsSound, "Low_Coins"},
        {&AudioManager::ModeSelectionSound, "Selection_Sound"},
        {&AudioManager::MenuSelectionSOund, "Menu_Selection"},
        {&AudioManager::LevelCompleteSound, "Level_Complete"},
        {&AudioManager::InstructionPanelSound, "RingSound"},
        {&AudioManager::Storesounds, "storesound"},
        {&AudioManager::Itemclicked, "itemclickedsound"},
        {&AudioManager::PickupItem, "Pick_Item"},
        {&AudioManager::DropItem, "Drop_Item"},
    };
    for (auto& c : cases) {
        // Compared with the count before the call, because the boot or an earlier row may already
        // have played the same clip.
        int before = g.eng->audio().CountOneShots(c.clip);
        (Audio().*c.op)();
        EXPECT_EQ(g.eng->audio().CountOneShots(c.clip), before + 1) << c.clip;
        EXPECT_FALSE(g.eng->audio().CountOneShots(c.clip) == 0) << c.clip;
    }
    // The argument does not choose the clip: hintClip plays whatever text is passed.
    Audio().HintSound("ignored");
    EXPECT_EQ(g.eng->audio().CountOneShots("hintClip"), 1);
    for (auto& r : g.eng->audio().played()) {
        // One-shots must go through the SFX group, since that is the group the sound switch
        // silences; looping music is left out of this check.
        if (r.oneShot) {
            EXPECT_EQ(r.group, "SFX") << r.clip;
        }
    }

    // A clip that is not set plays nothing.
    Audio().Tap_Sound.reset();
    // Counts plays of every kind, so a wrong clip played in place of the missing one would show as
    // well.
    size_t plays = g.eng->audio().played().size();
    Audio().TapSound();
    EXPECT_EQ(g.eng->audio().played().size(), plays);
}

// Builds the engine by hand instead of using Game, because the test has to look between single
// frames of the boot.
TEST(AudioSwitches, MusicOffInTheSavedRecordMutesMusicJustAfterStart) {
    engine::Engine eng(services_test::Config());
    PlayerPrefData saved;
    saved.Music = false;
    saved.PlayerLevelsList = {{Modes::Story, 0, 5}};
    // Saved before Boot, so the manager starts with music already off.
    eng.settings().SetString("GameData", engine::ToJsonText(saved));
    Boot(eng);
    eng.Frame(1.f / 60.f);  // the scene loads at the end of this frame
    eng.Frame(1.f / 60.f);  // the manager starts and asks for SetAudio in 0.01 s
    // Checked before and after the third frame: the 0.01 s delay is shorter than a frame of about
    // 0.017 s, so one more frame is enough to run SetAudio.
    EXPECT_FALSE(eng.log().Contains("inside false"));
    eng.Frame(1.f / 60.f);
    EXPECT_TRUE(eng.log().Contains("inside false"));
    EXPECT_FLOAT_EQ(Db(eng, "MusicVolume"), -80.f);
    EXPECT_FLOAT_EQ(Db(eng, "SoundVolume"), 0.f);
    EXPECT_TRUE(eng.log().Contains("Volume Changed called True = -80 --- False"));
    // No fixture owns this engine, so the test shuts it down itself.
    eng.Shutdown();
}

TEST(AudioSwitches, TogglesSaveTheRecordAndSetTheMixer) {
    Game g;
    // Parses the stored text again on every call, so it shows what was saved and not what the
    // manager holds in memory.
    auto savedFlag = [&](const char* k) {
        return engine::Json::parse(g.eng->settings().GetString("GameData"))[k];
    };
    Audio().MusicToggle(false);
    EXPECT_EQ(savedFlag("Music"), false);
    EXPECT_FLOAT_EQ(Db(*g.eng, "MusicVolume"), -80.f);
    Audio().MusicToggle(true);
    EXPECT_EQ(savedFlag("Music"), true);
    EXPECT_FLOAT_EQ(Db(*g.eng, "MusicVolume"), 0.f);
    Audio().SoundToggle(false);
    EXPECT_EQ(savedFlag("Sound"), false);
    EXPECT_FLOAT_EQ(Db(*g.eng, "SoundVolume"), -80.f);
    // The SoundVolume parameter feeds the SFX group, and -80 dB counts as full silence, a gain of
    // exactly 0.
    EXPECT_FLOAT_EQ(g.eng->audio().GroupGain("SFX"), 0.f);
    EXPECT_TRUE(Audio().isMusic);  // the switches leave the music flag alone
}

TEST(AudioMusic, TheStoreMusicLoopsFromTheFirstMenuOnTheMusicGroup) {
    Game g;
    auto* bg = Audio().bgSource.get();
    ASSERT_TRUE(bg);
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_EQ(bg->clip, g.eng->resources().Get<engine::AudioClip>(SoundPath("bgMusics")));
    const auto& played = g.eng->audio().played();
    // Searches the record of plays, because the loop flag and the group are noted there at the
    // moment the music starts.
    auto music = std::find_if(played.begin(), played.end(),
                              [](const auto& r) { return r.clip == "bgMusics"; });
    ASSERT_NE(music, played.end());
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->group, "Music");
    // The switch silences the group the loop plays on.
    EXPECT_GT(g.eng->audio().GroupGain("Music"), 0.f);
    Audio().MusicToggle(false);
    EXPECT_FLOAT_EQ(g.eng->audio().GroupGain("Music"), 0.f);
    // The switch acts on the mixer and not on the source: the loop runs on unheard, so switching
    // music back on needs no restart.
    EXPECT_TRUE(bg->isPlaying());
}

TEST(AudioMusic, TheMusicSlotChangesTheSongOrOnlyTheVolume) {
    Game g;
    auto song = g.eng->resources().Get<engine::AudioClip>(SoundPath("bgMusics"));
    ASSERT_TRUE(song);
    ASSERT_TRUE(EventsManager::OnBgMusicUpdate.isSet());
    EventsManager::OnBgMusicUpdate.Invoke(song, 1.f);
    auto* bg = Audio().bgSource.get();
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_EQ(bg->clip, song);
    // A null clip means keep the current song and change only the volume.
    EventsManager::OnBgMusicUpdate.Invoke(nullptr, 0.5f);
    EXPECT_EQ(bg->clip, song);
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_FLOAT_EQ(bg->volume, 0.5f);
    EXPECT_FLOAT_EQ(Audio().bgCurrentVolume, 0.5f);
    Audio().isMusic = false;
    // With isMusic off the source goes to 0, while the requested 0.7 is remembered in
    // bgCurrentVolume for later use.
    Audio().SetBgMusic(nullptr, 0.7f);
    EXPECT_FLOAT_EQ(bg->volume, 0.f);
    EXPECT_FLOAT_EQ(Audio().bgCurrentVolume, 0.7f);
    Audio().StopBGMusic();
    EXPECT_FALSE(bg->isPlaying());

    // The slot is static, so disabling the manager has to clear it; otherwise the slot would keep
    // a callback into an object that may be gone.
    Audio().setEnabled(false);
    EXPECT_FALSE(EventsManager::OnBgMusicUpdate.isSet());
}

TEST(AudioRadio, NextAndPreviousWrapAroundTheSongList) {
    Game g;
    auto* radio = g.eng->world().Find("Audio_Lumbrisk")->GetComponent<Audio_Lumbrisk>();
    // Three short clips stand for the song list: going forward from index 2 gives 0, and going
    // back from 0 gives 2.
    radio->songsName = {SoundPath("Tap_Sound"), SoundPath("Buy_sound"), SoundPath("Drop_Item")};
    // Yields an empty name when no clip is set, so a failed load shows up as a mismatch and not as
    // a null dereference.
    auto playing = [&] {
        return radio->radioAudioSource->clip ? radio->radioAudioSource->clip->name : "";
    };

    radio->songIndex = 2;
    radio->PlayNextSong();
    // The song arrives through a resource request, so a couple of frames must pass before the clip
    // and isDone can be checked.
    g.Wait(2.f / 60.f);
    EXPECT_EQ(radio->songIndex, 0);
    EXPECT_EQ(playing(), "Tap_Sound");
    EXPECT_TRUE(radio->resourcesRequest.isDone);
    radio->PlayPreviousSong();
    g.Wait(2.f / 60.f);
    EXPECT_EQ(radio->songIndex, 2);
    EXPECT_EQ(playing(), "Drop_Item");

    // A song that cannot be loaded must leave the radio silent, even though another one was
    // playing just before.
    radio->songsName = {"Sounds/NoSuchSong"};
    radio->songIndex = 0;
    radio->PlayNextSong();
    g.Wait(2.f / 60.f);
    EXPECT_FALSE(radio->radioAudioSource->isPlaying());

    // With no songs both calls must return before wrapping the index, since a remainder by a
    // length of zero is undefined.
    radio->songsName.clear();
    radio->PlayRadioSong();
    radio->PlayNextSong();
    EXPECT_EQ(radio->songIndex, 0);
}

// A headless run times its silent voices by the clips' lengths and renders no samples; a run
// with a window renders every clip off the boot's path, each as long as the headless one says.
TEST(AudioClips, HeadlessRunsKnowTheLengthsAndWindowedRunsTheSamples) {
    const char* fields[] = {"Tap_Sound", "Level_Complete", "bgMusics"};
    std::map<std::string, float> headlessSeconds;
    // The headless pass has to come first: it fills the map of lengths that the windowed pass
    // compares against.
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "windowed");
        engine::EngineConfig cfg;
        cfg.headless = headless;
        engine::Engine eng(cfg);
        // Only the services are added and no game is booted, which is enough to look clips up.
        game::AddGameServices(eng);
        for (const char* f : fields) {
            auto clip = eng.resources().Get<engine::AudioClip>(SoundPath(f));
            ASSERT_TRUE(clip) << f;
            EXPECT_GT(clip->length(), 0.f) << f;
            // The pending result exists only where samples are rendered, so headless clips have
            // nothing to wait for.
            EXPECT_EQ(clip->pending.valid(), !headless) << f;
            if (headless) {
                EXPECT_EQ(clip->Samples(), nullptr) << f;
                headlessSeconds[f] = clip->length();
            } else {
                // Compared exactly and not within a tolerance, so that voices end at the same time
                // in both kinds of run.
                EXPECT_EQ(clip->length(), headlessSeconds[f]) << f;
                // Waits until the clip is rendered; from then on Samples() hands out the same
                // object.
                auto samples = clip->pending.get();
                ASSERT_TRUE(samples) << f;
                EXPECT_EQ(samples->Seconds(), headlessSeconds[f]) << f;
                EXPECT_EQ(clip->Samples(), samples) << f;
            }
        }
    }
    // The music loop, as every test's boot would otherwise render it.
    EXPECT_GT(headlessSeconds["bgMusics"], 20.f);
}
