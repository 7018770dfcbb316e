#pragma once
// Audio: clips, sources, a mixer with groups and exposed volume parameters in decibels, and
// the listener's master volume. The backend plays the sound; the headless one records every
// play so scripts can check what was heard.

#include "platform/engine/Object.h"
#include "platform/engine/audio/SoundSynth.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    std::shared_ptr<const audio::PcmClip> pcm;  // the samples; a clip without them only times
    float seconds = 0.f;                        // its voices, for this long
    // Samples still being made (off the main thread, so nothing waits for them at start-up);
    // `pcm` stays null until the backend takes them.
    std::shared_future<std::shared_ptr<const audio::PcmClip>> pending;
    float length() const { return pcm ? pcm->Seconds() : seconds; }
    // The samples, once made: `pcm`, else what `pending` has finished (null while it works).
    std::shared_ptr<const audio::PcmClip> Samples() const;
};

// What actually makes sound. Voices are small integers; -1 means nothing is playing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int Play(const AudioClip& clip, float gain, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Called once a frame: a backend starts here what waited for its samples.
    virtual void Poll() {}
};

// Silent backend: a voice "plays" for the clip's length of real time.
class HeadlessAudioBackend : public AudioBackend {
public:
    explicit HeadlessAudioBackend(const double* clock) : clock_(clock) {}
    int Play(const AudioClip& clip, float gain, bool loop) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    bool IsPlaying(int voice) const override;

private:
    struct V {
        double until;
        bool loop;
        bool on;
    };
    const double* clock_;
    std::vector<V> voices_;
};

class AudioSystem {
public:
    explicit AudioSystem(const double* clock);

    void SetBackend(std::unique_ptr<AudioBackend> b);
    AudioBackend& backend() { return *backend_; }

    // ---- mixer ----
    void AddGroup(const std::string& name, const std::string& parent = "Master");
    bool HasGroup(const std::string& name) const { return groups_.count(name) != 0; }
    void ExposeParameter(const std::string& param, const std::string& group);
    // Sets an exposed parameter in decibels; false for an unknown name.
    bool SetFloat(const std::string& param, float db);
    bool GetFloat(const std::string& param, float& db) const;
    float GroupGain(const std::string& group) const;  // product up to the master group

    // The listener's master volume (0..1).
    void SetMasterVolume(float v);
    float masterVolume() const { return master_; }

    // ---- playing ----
    int Play(const AudioClip& clip, float volume, bool loop, const std::string& group, bool oneShot);
    void Stop(int voice);
    bool IsPlaying(int voice) const { return voice >= 0 && backend_->IsPlaying(voice); }
    void SetVoiceVolume(int voice, float volume);
    // Once a frame (the engine's frame end): lets the backend catch up.
    void Poll() { backend_->Poll(); }

    struct PlayRecord {
        std::string clip;
        std::string group;
        float volume;
        bool loop;
        bool oneShot;
        double time;
    };
    const std::vector<PlayRecord>& played() const { return played_; }
    int CountOneShots(std::string_view clip) const;

private:
    void Reapply();
    struct Group {
        std::string parent;
        float db = 0.f;
    };
    struct Voice {
        int id;
        std::string group;
        float volume;
    };
    const double* clock_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, Group> groups_;
    std::map<std::string, std::string> params_;
    float master_ = 1.f;
    std::vector<Voice> voices_;
    std::vector<PlayRecord> played_;
};

class AudioSource : public Component {
    SM_COMPONENT(AudioSource, volume, loop, playOnAwake, mute, outputAudioMixerGroup)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    std::string outputAudioMixerGroup = "Master";

    void Play();
    void Stop();
    void Pause() { Stop(); }
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.f);
    bool isPlaying() const;
    void SetVolume(float v);

    void OnEnable() override;
    void OnDisable() override;

private:
    int voice_ = -1;
};

}  // namespace engine
