#pragma once

// The game's sound effects and store music, synthesised at start-up so the game ships no audio
// files. Everything here is plain data (no device, no GL/SDL) so headless builds and tests can
// produce the very same clips the window client plays.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

// Interleaved signed 16-bit PCM.
struct PcmClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    // Duration in seconds (0 for an empty clip).
    float Seconds() const;
    bool Empty() const { return samples.empty(); }
};

// Names Synthesize() knows, in a stable order.
std::span<const std::string_view> ClipNames();

// Renders the named clip: "tap", "back", "popup", "buy", "coins", "scanner_beep", "register",
// "pickup", "drop", "level_complete", "ring", "music_loop", "error", "wheel_tick". An unknown
// name gives an empty clip. Output is deterministic (noise is seeded); one-shots start and end
// at silence, "music_loop" repeats seamlessly when played back to back.
PcmClip Synthesize(std::string_view name);

// The length in seconds Synthesize(name) gives, known without rendering (0 for an unknown name).
float ClipSeconds(std::string_view name);

// The clip as a RIFF/WAVE file (PCM, 16-bit).
std::vector<uint8_t> EncodeWav(const PcmClip& clip);

// Mixer levels are set in decibels; the device works with linear amplitude.
inline constexpr float kSilenceDb = -80.0f;  // at or below this: silent
inline constexpr float kMaxDb = 12.0f;       // the most a level may boost

// Decibels to linear amplitude: 0 dB -> 1, -6.02 dB -> 0.5, <= -80 dB -> 0.
// Values above kMaxDb are clamped to it; NaN is treated as silence.
float DbToGain(float db);

// Linear amplitude to decibels in [kSilenceDb, kMaxDb]; 0 (or less, or NaN) -> kSilenceDb.
float GainToDb(float gain);

// The amplitude that reaches the output for a source in a group under the master level:
// source x group x master, each negative treated as 0, the product clamped to [0, 1] because
// the device cannot amplify.
float CombineGain(float source, float group, float master);

}  // namespace engine::audio
