#pragma once
// The engine's audio backend on the sound device. The engine's mixer works out each voice's
// gain (source x group x master) and hands it over; clips are uploaded to the device once and
// shared by every engine the window client hosts.

#include "platform/engine/Audio.h"
#include "platform/sdl/SdlAudio.h"

#include <map>
#include <memory>
#include <vector>

namespace engine::client {

// Device clip handles by synthesised clip, kept for the life of the device.
class ClipCache {
  public:
    explicit ClipCache(sdl::SdlAudio& device) : device_(&device) {}
    // The device handle for a clip (uploaded on first use); -1 for none.
    int HandleFor(const std::shared_ptr<const audio::PcmClip>& pcm);
    std::size_t size() const { return clips_.size(); }

  private:
    struct Entry {
        std::shared_ptr<const audio::PcmClip> pcm;  // keeps the key's address unique
        int handle = -1;
    };
    sdl::SdlAudio* device_;
    std::map<const audio::PcmClip*, Entry> clips_;
};

class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend(sdl::SdlAudio& device, ClipCache& clips) : device_(&device), clips_(&clips) {}
    // Stops what this engine started, so a restarted game does not inherit its music.
    ~SdlAudioBackend() override;

    int Play(const AudioClip& clip, float gain, bool loop) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    bool IsPlaying(int voice) const override;
    // Starts the loops whose samples were still being made when they were asked for.
    void Poll() override;
    // The device's voice behind one of this backend's voices (-1 while a loop waits for its
    // samples).
    int DeviceVoiceOf(int voice) const;

  private:
    // A loop asked for before its samples were ready (the music at start-up): it has a voice
    // number of its own at once and sounds from the first frame after the samples arrive.
    struct Deferred {
        std::shared_future<std::shared_ptr<const audio::PcmClip>> samples;
        float gain = 1.f;
        int device = -1;  // the device's voice once started
    };
    // Above the device voices of any session: those reach it after 2^25 plays on one channel.
    static constexpr int kFirstDeferred = 1 << 30;

    int Start(const std::shared_ptr<const audio::PcmClip>& pcm, float gain, bool loop);

    sdl::SdlAudio* device_;
    ClipCache* clips_;
    std::vector<int> loops_;  // looping voices, stopped on the way out
    std::map<int, Deferred> deferred_;
    int nextDeferred_ = kFirstDeferred;
};

}  // namespace engine::client
