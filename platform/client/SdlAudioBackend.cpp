/*
 * Plays the engine's clips on the sound device and translates between two kinds of voice number. A
 * clip whose samples exist goes straight to the device and keeps the device's own number. A loop
 * still waiting for samples gets a number from a separate high range, and Poll starts it once they
 * arrive, so Poll has to be called regularly. The other methods look in deferred_ first and then
 * act on the device voice behind it.
 */
#include "platform/client/SdlAudioBackend.h"

#include <algorithm>

namespace engine::client {

int ClipCache::HandleFor(const std::shared_ptr<const audio::PcmClip>& pcm) {
    if (!pcm || pcm->Empty()) return -1;
    auto it = clips_.find(pcm.get());
    if (it != clips_.end()) return it->second.handle;
    const int handle = device_->LoadClip(*pcm);
    // The entry is stored whatever handle came back, so a clip goes to the device once.
    clips_.emplace(pcm.get(), Entry{pcm, handle});
    return handle;
}

SdlAudioBackend::~SdlAudioBackend() {
    for (int voice : loops_) device_->Stop(voice);
}

int SdlAudioBackend::Play(const AudioClip& clip, float gain, bool loop) {
    std::shared_ptr<const audio::PcmClip> pcm = clip.Samples();
    if (!pcm && loop && clip.pending.valid()) {
        const int voice = nextDeferred_++;
        deferred_[voice] = Deferred{clip.pending, gain, -1};
        return voice;
    }
    // A one-shot whose samples are not made yet is let go: it would sound late.
    return Start(pcm, gain, loop);
}

void SdlAudioBackend::Poll() {
    // A wait of zero seconds asks without blocking. An entry whose start gave -1 stays below zero
    // and is tried again at the next poll, which a shared_future permits since get() may be
    // repeated.
    for (auto& [voice, d] : deferred_)
        if (d.device < 0 &&
            d.samples.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            d.device = Start(d.samples.get(), d.gain, true);
}

int SdlAudioBackend::DeviceVoiceOf(int voice) const {
    auto it = deferred_.find(voice);
    return it == deferred_.end() ? voice : it->second.device;
}

int SdlAudioBackend::Start(const std::shared_ptr<const audio::PcmClip>& pcm, float gain,
                           bool loop) {
    const int handle = clips_->HandleFor(pcm);
    if (handle < 0) return -1;
    // The engine has already folded group and master levels into `gain`: play on the bus.
    const int voice = loop ? device_->PlayLoop(handle, gain, sdl::SdlAudio::kGroupMaster)
                           : device_->PlayOneShot(handle, gain, sdl::SdlAudio::kGroupMaster);
    if (loop && voice >= 0) {
        // Loops that have ended are dropped before the new one is added, so the list does not grow
        // over a long session.
        std::erase_if(loops_, [&](int v) { return !device_->IsPlaying(v); });
        loops_.push_back(voice);
    }
    return voice;
}

void SdlAudioBackend::Stop(int voice) {
    if (auto it = deferred_.find(voice); it != deferred_.end()) {
        voice = it->second.device;
        // Erasing the entry is what cancels a waiting loop: Poll can no longer find it.
        deferred_.erase(it);
        if (voice < 0) return;
    }
    device_->Stop(voice);
    std::erase(loops_, voice);
}

void SdlAudioBackend::SetGain(int voice, float gain) {
    if (auto it = deferred_.find(voice); it != deferred_.end()) {
        // The gain is kept even before the start, so a loop faded while waiting begins at its
        // latest level.
        it->second.gain = gain;
        voice = it->second.device;
        if (voice < 0) return;
    }
    device_->SetChannelGain(voice, gain);
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    // A waiting loop counts as playing; otherwise the caller would take it for finished before it
    // had sounded.
    if (auto it = deferred_.find(voice); it != deferred_.end())
        return it->second.device < 0 || device_->IsPlaying(it->second.device);
    return device_->IsPlaying(voice);
}

}  // namespace engine::client
