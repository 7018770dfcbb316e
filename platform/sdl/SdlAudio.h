#pragma once

// The sound device: plays synthesised clips through SDL_mixer channels.
//
// A machine without a usable sound device still gets an SdlAudio: it logs one line and then
// plays silence, every call a harmless no-op, so game code never checks for sound support.
// Open at most one per process (the mixer drives a single device). Call from one thread.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/SoundSynth.h"

struct Mix_Chunk;

namespace engine::sdl {

class SdlAudio {
  public:
    using LogFn = std::function<void(const std::string&)>;

    // Mixer groups. A sound's output gain is source x group x master; group 0 is the master
    // bus itself (no extra group factor).
    static constexpr int kGroupMaster = 0;
    static constexpr int kGroupMusic = 1;
    static constexpr int kGroupSfx = 2;
    static constexpr int kGroupCount = 3;

    // Mixer channels; one of them is kept for the music.
    static constexpr int kChannels = 32;

    // Never null. Logs one line: the opened device, or why there is none (then silent).
    static std::unique_ptr<SdlAudio> Open(LogFn log);

    // Only Open() can make the key.
    class Key {
        friend class SdlAudio;
        Key() = default;
    };
    SdlAudio(Key, LogFn log, bool open);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True when no device is open: nothing is heard and nothing reports as playing.
    bool Silent() const { return !open_; }

    // Uploads a clip (converted to the device format, owned here until Close). Returns a clip
    // handle >= 0, or -1 for an empty clip or one the mixer rejects. Silent audio still hands
    // out handles so callers behave the same with and without sound.
    int LoadClip(const audio::PcmClip& clip);

    // Starts a clip once / looping at a linear gain in a group. Returns a voice handle >= 0, or
    // -1 when nothing plays (silent device, bad clip). When every channel is busy a one-shot
    // takes over the oldest one-shot; loops are never cut off. A voice handle stays tied to
    // its sound: once that sound ends, the handle is stale and calls with it do nothing.
    int PlayOneShot(int clip, float gain, int group = kGroupSfx);
    int PlayLoop(int clip, float gain, int group = kGroupSfx);

    // Stops a voice with a few milliseconds' fade (no click).
    void Stop(int voice);
    void SetChannelGain(int voice, float gain);
    bool IsPlaying(int voice) const;
    // The linear gain the mixer applies to a voice now (0 when it is not playing).
    float OutputGain(int voice) const;

    // Loops a clip on the music channel; the same clip again only changes its gain, a new
    // clip replaces it, a negative handle stops the music.
    void SetMusic(int clip, float gain);
    bool MusicPlaying() const;

    void SetMasterGain(float gain);
    void SetGroupGain(int group, float gain);  // group 0 is the master gain
    float GroupGain(int group) const;

    // Stops everything, frees the clips and closes the device; the object is silent after.
    void Close();

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    struct Channel {
        int serial = 0;  // bumped on every start and stop; part of the voice handle
        int group = kGroupSfx;
        float gain = 1.0f;
        bool loop = false;
        uint64_t startedAt = 0;  // start order, for choosing a one-shot to take over
    };

    int Start(int clip, float gain, int group, bool loop);
    int FindChannel() const;
    int ChannelOf(int voice) const;  // -1 unless the voice is current
    void ApplyGain(int channel) const;

    LogFn log_;
    bool open_ = false;
    std::vector<ChunkPtr> clips_;  // null entries while silent
    std::array<Channel, kChannels> channels_{};
    std::array<float, kGroupCount> groupGain_{1.0f, 1.0f, 1.0f};
    uint64_t starts_ = 0;
    int musicClip_ = -1;
};

}  // namespace engine::sdl
