/*
 * Plays clips through a replaceable backend and keeps the loudness of running voices in step with
 * the mixer. A source hands its clip to the system, which records the request, combines the
 * voice's volume with its group chain and the master volume, and passes the result to the backend.
 * The system keeps each voice's own volume and group beside its id, so a later change to a group
 * or the master recomputes the gain from those instead of scaling an already scaled value.
 */
#include "platform/engine/Audio.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace engine {

int HeadlessAudioBackend::Play(const AudioClip& clip, float, bool loop) {
    // The id is the index into a list that never shrinks, so an id is not reused. A 2 s clip
    // started at clock 5 plays until 7.
    voices_.push_back({*clock_ + clip.length(), loop, true});
    return static_cast<int>(voices_.size()) - 1;
}
void HeadlessAudioBackend::Stop(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[voice].on = false;
}
void HeadlessAudioBackend::SetGain(int, float) {}
bool HeadlessAudioBackend::IsPlaying(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    auto& v = voices_[voice];
    // A looping voice ignores its end time and plays until it is stopped.
    return v.on && (v.loop || *clock_ < v.until);
}

AudioSystem::AudioSystem(const double* clock)
    : clock_(clock), backend_(std::make_unique<HeadlessAudioBackend>(clock)) {
    // The root group has an empty parent, which is what ends the walk in GroupGain.
    groups_["Master"] = {"", 0.f};
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> b) {
    if (b) backend_ = std::move(b);
    // Voice ids belong to the backend that issued them and mean nothing to another one.
    voices_.clear();
}

void AudioSystem::AddGroup(const std::string& name, const std::string& parent) {
    // Master never gets a parent: with the default argument it would be its own, and GroupGain
    // would apply its level again on every step. Adding an existing group again replaces its
    // parent and puts it back to 0 dB.
    groups_[name] = {name == "Master" ? "" : parent, 0.f};
}

void AudioSystem::ExposeParameter(const std::string& param, const std::string& group) {
    params_[param] = group;
}

bool AudioSystem::SetFloat(const std::string& param, float db) {
    auto it = params_.find(param);
    if (it == params_.end()) return false;
    groups_[it->second].db = std::clamp(db, audio::kSilenceDb, audio::kMaxDb);
    Reapply();
    return true;
}

bool AudioSystem::GetFloat(const std::string& param, float& db) const {
    auto it = params_.find(param);
    if (it == params_.end()) return false;
    auto g = groups_.find(it->second);
    // A parameter whose group does not exist reads as 0 dB and still counts as found.
    db = g == groups_.end() ? 0.f : g->second.db;
    return true;
}

float AudioSystem::GroupGain(const std::string& group) const {
    float gain = 1.f;
    std::string name = group.empty() ? "Master" : group;
    // The depth limit ends the walk if groups name each other as parents. An unknown group stops
    // it too, leaving the gain gathered so far.
    for (int depth = 0; depth < 16 && !name.empty(); ++depth) {
        auto it = groups_.find(name);
        if (it == groups_.end()) break;
        gain *= audio::DbToGain(it->second.db);
        name = it->second.parent;
    }
    return gain;
}

void AudioSystem::SetMasterVolume(float v) {
    master_ = std::clamp(v, 0.f, 1.f);
    Reapply();
}

std::shared_ptr<const audio::PcmClip> AudioClip::Samples() const {
    if (pcm || !pending.valid()) return pcm;
    // A zero wait only asks whether the result is there, so the caller is not held up while
    // samples are being made.
    if (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return pending.get();
}

int AudioSystem::Play(const AudioClip& clip, float volume, bool loop, const std::string& group,
                      bool oneShot) {
    // Recorded before the backend is asked, so a play it refuses still shows up in played() and
    // CountOneShots.
    played_.push_back({clip.name, group, volume, loop, oneShot, *clock_});
    float gain = audio::CombineGain(volume, GroupGain(group), master_);
    int id = backend_->Play(clip, gain, loop);
    if (id >= 0) {
        // A backend may hand out the id of a finished voice again; the stale entry must go, or
        // Reapply would set one voice twice with different gains.
        std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
        voices_.push_back({id, group, volume});
    }
    return id;
}

void AudioSystem::Stop(int voice) {
    if (voice < 0) return;
    backend_->Stop(voice);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioSystem::SetVoiceVolume(int voice, float volume) {
    for (auto& v : voices_)
        if (v.id == voice) {
            v.volume = volume;
            backend_->SetGain(voice, audio::CombineGain(volume, GroupGain(v.group), master_));
        }
}

void AudioSystem::Reapply() {
    // Finished voices are dropped first, so no gain is sent to an id that has stopped playing.
    std::erase_if(voices_, [&](const Voice& v) { return !backend_->IsPlaying(v.id); });
    for (auto& v : voices_)
        backend_->SetGain(v.id, audio::CombineGain(v.volume, GroupGain(v.group), master_));
}

int AudioSystem::CountOneShots(std::string_view clip) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(), [&](const PlayRecord& r) {
        return r.oneShot && r.clip == clip;
    }));
}

// ---- source ----
void AudioSource::Play() {
    auto& a = engine().audio();
    // The old voice stops even when the clip is missing or the source is disabled, so a source
    // holds at most one voice of its own.
    a.Stop(voice_);
    voice_ = -1;
    if (!clip || !isActiveAndEnabled()) return;
    voice_ = a.Play(*clip, mute ? 0.f : volume, loop, outputAudioMixerGroup, false);
}

void AudioSource::Stop() {
    engine().audio().Stop(voice_);
    voice_ = -1;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    // The id is not kept, so a one-shot overlaps others and plays on after Stop, OnDisable or a
    // volume change on this source.
    engine().audio().Play(*c, mute ? 0.f : volume * volumeScale, false, outputAudioMixerGroup, true);
}

bool AudioSource::isPlaying() const { return engine().audio().IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.f, 1.f);
    // With no voice the id is -1, which matches no stored voice, so only the field changes.
    engine().audio().SetVoiceVolume(voice_, mute ? 0.f : volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
