#include "platform/client/SdlAudioBackend.h"

#include <algorithm>

namespace engine::client {

int ClipCache::HandleFor(const std::shared_ptr<const audio::PcmClip>& pcm) {
    if (!pcm || pcm->Empty()) return -1;
    auto it = clips_.find(pcm.get());
    if (it != clips_.end()) return it->second.handle;
    const int handle = device_->LoadClip(*pcm);
    clips_.emplace(pcm.get(), Entry{pcm, handle});
    return handle;
}

SdlAudioBackend::~SdlAudioBackend() {
    for (int voice : loops_) device_->Stop(voice);
}

int SdlAudioBackend::Play(const AudioClip& clip, float gain, bool loop) {
    const int handle = clips_->HandleFor(clip.pcm);
    if (handle < 0) return -1;
    // The engine has already folded group and master levels into `gain`: play on the bus.
    const int voice = loop ? device_->PlayLoop(handle, gain, sdl::SdlAudio::kGroupMaster)
                           : device_->PlayOneShot(handle, gain, sdl::SdlAudio::kGroupMaster);
    if (loop && voice >= 0) {
        std::erase_if(loops_, [&](int v) { return !device_->IsPlaying(v); });
        loops_.push_back(voice);
    }
    return voice;
}

void SdlAudioBackend::Stop(int voice) {
    device_->Stop(voice);
    std::erase(loops_, voice);
}

void SdlAudioBackend::SetGain(int voice, float gain) {
    device_->SetChannelGain(voice, gain);
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    return device_->IsPlaying(voice);
}

}  // namespace engine::client
