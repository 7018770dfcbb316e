/*
 * Plays clips through SDL_mixer, with channel 0 kept for looping music and the others handed out
 * to voices. LoadClip turns a clip into an index into clips_, and Start finds a channel for it and
 * returns a voice handle. Later calls decode that handle with ChannelOf, which compares its serial
 * with the channel's own. Gains are stored per channel and per group, and ApplyGain merges them
 * into one mixer volume. While open_ is false, nothing reaches the mixer.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kStopFadeMs = 15;
// Voice handles pack (serial, channel); serials wrap well before the int would overflow.
constexpr int kSerialLimit = INT_MAX / SdlAudio::kChannels;

// Scales to the mixer's range of 0 to 128: 0.5 gives 64, and 1.5 is clamped and gives 128.
int ToMixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// NaN needs its own test because std::max(NaN, 0) returns NaN. There is no upper limit here;
// ToMixVolume clamps the combined gain.
float CleanGain(float gain) {
    return std::isnan(gain) ? 0.0f : std::max(gain, 0.0f);
}

}  // namespace

void SdlAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SdlAudio::SdlAudio(Key, LogFn log, bool open) : log_(std::move(log)), open_(open) {}

SdlAudio::~SdlAudio() {
    Close();
}

std::unique_ptr<SdlAudio> SdlAudio::Open(LogFn log) {
    // This reads log by reference, so each use has to come before log is moved into the new
    // object.
    const auto say = [&log](const std::string& line) {
        if (log) log(line);
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        say(fmt::format("audio: no sound device ({}); the game plays silently", SDL_GetError()));
        return std::make_unique<SdlAudio>(Key{}, std::move(log), false);
    }
    // The device may settle on another rate or channel count, but the sample format stays 16-bit.
    // The values in force are read back below for the log line.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
        0) {
        say(fmt::format("audio: could not open the sound device ({}); the game plays silently",
                        Mix_GetError()));
        // Undo the init here, because Close returns early on a silent object.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SdlAudio>(Key{}, std::move(log), false);
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // channel 0 is the music's
    int freq = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    say(fmt::format("audio: {} Hz, {} channel(s), driver {}, {} mixer channels", freq, channels,
                    driver != nullptr ? driver : "?", kChannels));
    auto audio = std::make_unique<SdlAudio>(Key{}, std::move(log), true);
    for (int ch = 0; ch < kChannels; ++ch) audio->ApplyGain(ch);
    return audio;
}

void SdlAudio::Close() {
    // Makes a second call harmless: the destructor calls Close again after an explicit one, and
    // the subsystem may be quit only once per init.
    if (!open_) return;
    // Halt all channels first, then free the chunks while the mixer is still open, then close it.
    Mix_HaltChannel(-1);
    for (auto& clip : clips_) clip.reset();  // keep handles valid, now silent
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    musicClip_ = -1;
}

int SdlAudio::LoadClip(const audio::PcmClip& clip) {
    if (clip.Empty() || clip.sampleRate <= 0 || clip.channels <= 0) return -1;
    if (!open_) {
        // The null entry takes up an index, so handles count up just as they do with a device.
        clips_.emplace_back();
        return static_cast<int>(clips_.size()) - 1;
    }
    // Going through a WAV image lets the mixer convert rate and channel count to the device's.
    const std::vector<uint8_t> wav = audio::EncodeWav(clip);
    // The stream reads wav in place without copying it, so wav has to outlive the load. The 1
    // passed to Mix_LoadWAV_RW makes it close the stream, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (rw == nullptr) return -1;
    ChunkPtr chunk(Mix_LoadWAV_RW(rw, 1));
    if (!chunk) {
        if (log_) log_(fmt::format("audio: clip '{}' rejected: {}", clip.name, Mix_GetError()));
        return -1;
    }
    clips_.push_back(std::move(chunk));
    return static_cast<int>(clips_.size()) - 1;
}

int SdlAudio::PlayOneShot(int clip, float gain, int group) {
    return Start(clip, gain, group, false);
}

int SdlAudio::PlayLoop(int clip, float gain, int group) {
    return Start(clip, gain, group, true);
}

// Takes the first idle channel, else the one-shot with the lowest startedAt. Returns -1 when loops
// hold every channel but the music's.
int SdlAudio::FindChannel() const {
    int oldest = -1;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (ch == kMusicChannel) continue;
        if (Mix_Playing(ch) == 0) return ch;
        const Channel& c = channels_[static_cast<size_t>(ch)];
        if (!c.loop &&
            (oldest < 0 || c.startedAt < channels_[static_cast<size_t>(oldest)].startedAt)) {
            oldest = ch;
        }
    }
    return oldest;
}

int SdlAudio::Start(int clip, float gain, int group, bool loop) {
    if (!open_ || clip < 0 || clip >= static_cast<int>(clips_.size())) return -1;
    Mix_Chunk* chunk = clips_[static_cast<size_t>(clip)].get();
    if (chunk == nullptr) return -1;
    const int ch = FindChannel();
    if (ch < 0) return -1;
    Mix_HaltChannel(ch);  // only does anything when taking over an old one-shot
    Channel& c = channels_[static_cast<size_t>(ch)];
    // A new serial makes handles to the channel's previous sound fail in ChannelOf.
    c.serial = (c.serial + 1) % kSerialLimit;
    // An unknown group falls back to the master bus, so only the master gain scales it.
    c.group = group >= 0 && group < kGroupCount ? group : kGroupMaster;
    c.gain = CleanGain(gain);
    c.loop = loop;
    c.startedAt = ++starts_;
    ApplyGain(ch);  // before starting, so no sample plays at a stale volume
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return -1;
    // Serial 3 on channel 5 gives 3 * 32 + 5 = 101; ChannelOf gets back 101 % 32 = 5 and 101 / 32
    // = 3. The serial limit keeps the largest handle within an int.
    return c.serial * kChannels + ch;
}

int SdlAudio::ChannelOf(int voice) const {
    if (!open_ || voice < 0) return -1;
    const int ch = voice % kChannels;
    if (ch == kMusicChannel) return -1;
    // A sound that ran out still matches until its channel is started again, which is why
    // IsPlaying also asks the mixer.
    if (channels_[static_cast<size_t>(ch)].serial != voice / kChannels) return -1;
    return ch;
}

void SdlAudio::Stop(int voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Channel& c = channels_[static_cast<size_t>(ch)];
    c.serial = (c.serial + 1) % kSerialLimit;  // the handle is stale from now on
    c.loop = false;                            // the fading tail may be taken over
    if (Mix_Playing(ch) != 0) Mix_FadeOutChannel(ch, kStopFadeMs);
}

void SdlAudio::SetChannelGain(int voice, float gain) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    channels_[static_cast<size_t>(ch)].gain = CleanGain(gain);
    ApplyGain(ch);
}

bool SdlAudio::IsPlaying(int voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

float SdlAudio::OutputGain(int voice) const {
    if (!IsPlaying(voice)) return 0.0f;
    // A volume of -1 only queries. The answer comes in steps of 1/128, so a gain of 0.3 reads back
    // as 38/128, about 0.297.
    return static_cast<float>(Mix_Volume(voice % kChannels, -1)) / MIX_MAX_VOLUME;
}

void SdlAudio::SetMusic(int clip, float gain) {
    if (!open_) return;
    Channel& c = channels_[kMusicChannel];
    // Channels default to the effects group, so the music channel is assigned its own here.
    c.group = kGroupMusic;
    c.gain = CleanGain(gain);
    c.loop = true;
    Mix_Chunk* chunk = clip >= 0 && clip < static_cast<int>(clips_.size())
                           ? clips_[static_cast<size_t>(clip)].get()
                           : nullptr;
    if (chunk == nullptr) {
        Mix_HaltChannel(kMusicChannel);
        musicClip_ = -1;
        return;
    }
    ApplyGain(kMusicChannel);
    // The same clip keeps its place in the loop and only takes the new gain. If it is no longer
    // playing, it starts again.
    if (clip == musicClip_ && Mix_Playing(kMusicChannel) != 0) return;
    Mix_HaltChannel(kMusicChannel);
    musicClip_ = Mix_PlayChannel(kMusicChannel, chunk, -1) < 0 ? -1 : clip;
}

bool SdlAudio::MusicPlaying() const {
    return open_ && musicClip_ >= 0 && Mix_Playing(kMusicChannel) != 0;
}

void SdlAudio::SetMasterGain(float gain) {
    SetGroupGain(kGroupMaster, gain);
}

void SdlAudio::SetGroupGain(int group, float gain) {
    if (group < 0 || group >= kGroupCount) return;
    // Stored before the open_ check, so GroupGain reports the setting on a silent device too.
    groupGain_[static_cast<size_t>(group)] = CleanGain(gain);
    if (!open_) return;
    for (int ch = 0; ch < kChannels; ++ch) ApplyGain(ch);
}

float SdlAudio::GroupGain(int group) const {
    if (group < 0 || group >= kGroupCount) return 0.0f;
    return groupGain_[static_cast<size_t>(group)];
}

void SdlAudio::ApplyGain(int channel) const {
    if (!open_) return;
    const Channel& c = channels_[static_cast<size_t>(channel)];
    // The master gain is already passed to CombineGain separately; using it as the group factor
    // too would count it twice.
    const float group = c.group == kGroupMaster ? 1.0f : groupGain_[static_cast<size_t>(c.group)];
    Mix_Volume(channel, ToMixVolume(audio::CombineGain(c.gain, group, groupGain_[kGroupMaster])));
}

}  // namespace engine::sdl
