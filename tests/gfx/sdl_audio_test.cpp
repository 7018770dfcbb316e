/*
 * Opens the audio output on SDL's dummy driver, which needs no sound hardware, and checks the
 * voice state and gains it reports. A test opens a device through the fixture, loads clips to get
 * clip ids, starts voices from those ids and then queries the voice handles. Both kinds of handle
 * are ints, with -1 for refusal. The dummy device runs in real time, so tests that need a sound to
 * end or loop wait on the clock, while the others use clips too long to finish. The last test
 * covers a device that cannot be opened.
 */
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace engine::sdl {
namespace {

using audio::PcmClip;

// A clip that plays for `seconds` (silence is enough: it is the channel state under test).
PcmClip Quiet(float seconds) {
    // The length assumes 44100 samples a second: 0.2 s gives 8820 zeros, 10 s gives 441000.
    PcmClip c;
    c.name = "quiet";
    c.samples.assign(static_cast<size_t>(seconds * 44100.0f), 0);
    return c;
}

// Waits for the (silent, real-time) dummy device to finish a voice.
bool WaitUntilDone(const SdlAudio& a, int voice) {
    // The 5 s limit turns a voice that never ends into a failed expectation instead of a hung test
    // run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (a.IsPlaying(voice) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked again after the loop, because the loop also ends on the time limit, and that must
    // count as a failure.
    return !a.IsPlaying(voice);
}

class SdlAudioTest : public ::testing::Test {
  protected:
    // The variable is set before Open, since SDL reads it when it picks a driver. The log callback
    // captures the fixture, so the device must not outlive it; each test keeps the device in a
    // local that is destroyed first.
    std::unique_ptr<SdlAudio> OpenWith(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        return SdlAudio::Open([this](const std::string& line) { log.push_back(line); });
    }
    std::vector<std::string> log;
};

TEST_F(SdlAudioTest, DummyDevicePlaysAndStopsVoices) {
    auto a = OpenWith("dummy");
    ASSERT_FALSE(a->Silent()) << (log.empty() ? "" : log.front());
    // A successful open also writes exactly one line.
    EXPECT_EQ(log.size(), 1u);

    const int beep = a->LoadClip(audio::Synthesize("scanner_beep"));
    const int hum = a->LoadClip(Quiet(10.0f));
    ASSERT_GE(beep, 0);
    ASSERT_GE(hum, 0);
    // A clip without samples gets no id.
    EXPECT_EQ(a->LoadClip(PcmClip{}), -1);

    const int shot = a->PlayOneShot(beep, 1.0f, SdlAudio::kGroupSfx);
    ASSERT_GE(shot, 0);
    EXPECT_TRUE(a->IsPlaying(shot));
    EXPECT_TRUE(WaitUntilDone(*a, shot)) << "a 120 ms one-shot should end by itself";

    const int loop = a->PlayLoop(beep, 1.0f, SdlAudio::kGroupSfx);
    ASSERT_GE(loop, 0);
    // 300 ms is two and a half lengths of the 120 ms clip, so a voice that did not loop would be
    // over by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(a->IsPlaying(loop)) << "a loop outlives its clip";
    a->Stop(loop);
    EXPECT_FALSE(a->IsPlaying(loop));

    // Only two clips were loaded, so 99 is as unknown an id as -1.
    EXPECT_EQ(a->PlayOneShot(-1, 1.0f, SdlAudio::kGroupSfx), -1);
    EXPECT_EQ(a->PlayOneShot(99, 1.0f, SdlAudio::kGroupSfx), -1);
    a->Close();
    EXPECT_TRUE(a->Silent());
    EXPECT_EQ(a->PlayOneShot(hum, 1.0f, SdlAudio::kGroupSfx), -1);
}

TEST_F(SdlAudioTest, GainIsSourceTimesGroupTimesMaster) {
    auto a = OpenWith("dummy");
    ASSERT_FALSE(a->Silent());
    const int hum = a->LoadClip(Quiet(10.0f));
    const int sfx = a->PlayLoop(hum, 0.5f, SdlAudio::kGroupSfx);
    const int ui = a->PlayLoop(hum, 0.5f, SdlAudio::kGroupMaster);
    // Both gains change after the voices have started, so they must reach voices already playing.
    a->SetGroupGain(SdlAudio::kGroupSfx, 0.5f);
    a->SetMasterGain(0.8f);
    // The mixer's volume steps are 1/128.
    EXPECT_NEAR(a->OutputGain(sfx), 0.5f * 0.5f * 0.8f, 1.0f / 128);
    // About 0.4, against 0.2 for the voice that also passes through the effects group.
    EXPECT_NEAR(a->OutputGain(ui), 0.5f * 0.8f, 1.0f / 128);  // master bus only
    a->SetChannelGain(sfx, 1.0f);
    EXPECT_NEAR(a->OutputGain(sfx), 0.5f * 0.8f, 1.0f / 128);
    a->SetGroupGain(SdlAudio::kGroupMusic, 0.0f);  // other groups leave it alone
    EXPECT_NEAR(a->OutputGain(sfx), 0.5f * 0.8f, 1.0f / 128);
    // -80 dB is an amplitude of about 0.0001, far below one 1/128 step, so the result must be
    // exactly zero.
    a->SetMasterGain(audio::DbToGain(-80.0f));
    EXPECT_EQ(a->OutputGain(sfx), 0.0f);
    EXPECT_TRUE(a->IsPlaying(sfx)) << "muted is not stopped";
}

TEST_F(SdlAudioTest, VoiceHandlesGoStaleAndLoopsAreNeverTakenOver) {
    auto a = OpenWith("dummy");
    ASSERT_FALSE(a->Silent());
    const int tick = a->LoadClip(audio::Synthesize("wheel_tick"));
    const int hum = a->LoadClip(Quiet(10.0f));
    a->SetMusic(hum, 0.5f);
    ASSERT_TRUE(a->MusicPlaying());

    const int old = a->PlayOneShot(tick, 1.0f, SdlAudio::kGroupSfx);
    // The tick has to be over here, so that its channel is free and its handle is stale.
    ASSERT_TRUE(WaitUntilDone(*a, old));
    // Every sound channel busy with loops (the music keeps its own channel) ...
    std::vector<int> loops;
    for (int i = 0; i < SdlAudio::kChannels - 1; ++i) {
        loops.push_back(a->PlayLoop(hum, 1.0f, SdlAudio::kGroupSfx));
        ASSERT_GE(loops.back(), 0) << "loop " << i;
    }
    // ... one of them reuses the finished tick's channel; its old handle must not touch it.
    a->Stop(old);
    // If the handle named only the channel, this would mute the loop now playing there, and the
    // gain check below would fail.
    a->SetChannelGain(old, 0.0f);
    for (int v : loops) {
        EXPECT_TRUE(a->IsPlaying(v));
        EXPECT_GT(a->OutputGain(v), 0.0f);
    }
    // No channel is free and loops are not cut off for a one-shot.
    EXPECT_EQ(a->PlayOneShot(tick, 1.0f, SdlAudio::kGroupSfx), -1);
    EXPECT_TRUE(a->MusicPlaying());
}

TEST_F(SdlAudioTest, FullChannelsHandTheOldestOneShotToANewOne) {
    auto a = OpenWith("dummy");
    ASSERT_FALSE(a->Silent());
    const int hum = a->LoadClip(Quiet(10.0f));
    std::vector<int> shots;
    for (int i = 0; i < SdlAudio::kChannels - 1; ++i) {
        shots.push_back(a->PlayOneShot(hum, 1.0f, SdlAudio::kGroupSfx));
    }
    // All sound channels hold 10 s one-shots, so this one can only start by ending another: the
    // first one started.
    const int newest = a->PlayOneShot(hum, 1.0f, SdlAudio::kGroupSfx);
    ASSERT_GE(newest, 0);
    EXPECT_TRUE(a->IsPlaying(newest));
    EXPECT_FALSE(a->IsPlaying(shots.front()));
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(a->IsPlaying(shots[i])) << i;
}

TEST_F(SdlAudioTest, MusicKeepsPlayingAcrossGainChangesAndStops) {
    auto a = OpenWith("dummy");
    ASSERT_FALSE(a->Silent());
    const int song = a->LoadClip(Quiet(0.2f));
    a->SetMusic(song, 0.5f);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(a->MusicPlaying()) << "music loops";
    // Setting the same clip again with another gain must not stop it.
    a->SetMusic(song, 0.25f);
    EXPECT_TRUE(a->MusicPlaying());
    a->SetMusic(-1, 0.0f);
    EXPECT_FALSE(a->MusicPlaying());
}

TEST_F(SdlAudioTest, MissingDeviceLogsOnceAndStaysSilent) {
    auto a = OpenWith("nonexistent");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->Silent());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.front().find("silent"), std::string::npos) << log.front();

    const int clip = a->LoadClip(audio::Synthesize("tap"));
    EXPECT_GE(clip, 0) << "callers get handles either way";
    const int v = a->PlayOneShot(clip, 1.0f, SdlAudio::kGroupSfx);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(a->PlayLoop(clip, 1.0f, SdlAudio::kGroupSfx), -1);
    // The handle is -1 here, and the calls below must accept it without effect.
    EXPECT_FALSE(a->IsPlaying(v));
    a->Stop(v);
    a->SetChannelGain(v, 0.5f);
    a->SetMusic(clip, 1.0f);
    EXPECT_FALSE(a->MusicPlaying());
    a->SetMasterGain(0.5f);
    a->SetGroupGain(SdlAudio::kGroupMusic, 0.5f);
    a->Close();
    // Closing twice is allowed and, as the next check shows, logs nothing more.
    a->Close();
    EXPECT_EQ(log.size(), 1u);

    // A later attempt with a working driver opens normally: the failure left nothing behind.
    auto b = OpenWith("dummy");
    EXPECT_FALSE(b->Silent());
}

}  // namespace
}  // namespace engine::sdl
