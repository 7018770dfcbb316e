#include "platform/engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace engine::audio {
namespace {

int Peak(const PcmClip& c) {
    int peak = 0;
    for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

float PeakDbfs(const PcmClip& c) {
    return GainToDb(static_cast<float>(Peak(c)) / 32767.0f);
}

// The largest step between neighbouring samples in [from, to).
int MaxStep(const PcmClip& c, size_t from, size_t to) {
    int step = 0;
    for (size_t i = from + 1; i < to; ++i) {
        step = std::max(step, std::abs(c.samples[i] - c.samples[i - 1]));
    }
    return step;
}

// Rendered once for the whole suite: the music takes a moment.
const std::map<std::string, PcmClip>& Clips() {
    static const std::map<std::string, PcmClip> clips = [] {
        std::map<std::string, PcmClip> m;
        for (std::string_view name : ClipNames()) m[std::string(name)] = Synthesize(name);
        return m;
    }();
    return clips;
}

TEST(AudioSynth, EveryClipHasHeadroomAndSensibleLength) {
    struct Want {
        const char* name;
        float minSec;
        float maxSec;
    };
    const Want table[] = {
        {"tap", 0.02f, 0.15f},    {"back", 0.05f, 0.25f},
        {"popup", 0.15f, 0.8f},   {"buy", 0.3f, 1.2f},
        {"coins", 0.3f, 1.5f},    {"scanner_beep", 0.11f, 0.13f},
        {"register", 0.5f, 1.6f}, {"pickup", 0.1f, 0.5f},
        {"drop", 0.1f, 0.5f},     {"level_complete", 1.3f, 1.7f},
        {"ring", 0.8f, 1.3f},     {"music_loop", 20.0f, 30.0f},
        {"error", 0.15f, 0.6f},   {"wheel_tick", 0.005f, 0.05f},
    };
    ASSERT_EQ(std::size(table), ClipNames().size());
    EXPECT_EQ(ClipSeconds("no_such_clip"), 0.0f);
    for (const Want& w : table) {
        SCOPED_TRACE(w.name);
        ASSERT_EQ(Clips().count(w.name), 1u);
        const PcmClip& c = Clips().at(w.name);
        EXPECT_EQ(c.name, w.name);
        EXPECT_EQ(c.sampleRate, 44100);
        EXPECT_EQ(c.channels, 1);
        ASSERT_FALSE(c.Empty());
        EXPECT_GE(c.Seconds(), w.minSec);
        EXPECT_LE(c.Seconds(), w.maxSec);
        // What a headless run times its silent voices by, known without rendering.
        EXPECT_EQ(ClipSeconds(w.name), c.Seconds());
        // Headroom for mixing several sounds, yet clearly audible; never clipped.
        EXPECT_LE(PeakDbfs(c), -3.0f);
        EXPECT_GE(PeakDbfs(c), -20.0f);
        EXPECT_LT(Peak(c), 32767);
    }
}

TEST(AudioSynth, OneShotsStartAndEndAtSilence) {
    for (const auto& [name, c] : Clips()) {
        if (name == "music_loop") continue;
        SCOPED_TRACE(name);
        ASSERT_GT(c.samples.size(), 100u);
        // First and last samples at rest, and the very first and last quarter millisecond
        // ramp instead of stepping: no click when the clip starts or runs out.
        EXPECT_LE(std::abs(c.samples.front()), 8);
        EXPECT_LE(std::abs(c.samples.back()), 8);
        const size_t edge = 11;
        const int body = Peak(c);
        int head = 0;
        int tail = 0;
        for (size_t i = 0; i < edge; ++i) {
            head = std::max(head, std::abs(static_cast<int>(c.samples[i])));
            tail = std::max(tail, std::abs(static_cast<int>(c.samples[c.samples.size() - 1 - i])));
        }
        EXPECT_LT(head, body / 3);
        EXPECT_LT(tail, body / 20);
    }
}

TEST(AudioSynth, MusicLoopSeamIsNoLouderThanItsSurroundings) {
    const PcmClip& m = Clips().at("music_loop");
    const size_t n = m.samples.size();
    ASSERT_GT(n, 4096u);
    // Played back to back, the step from the last sample to the first must look like any
    // other step around it; a cut-off tail or an unfinished note shows up as a jump here.
    const int seam = std::abs(m.samples.front() - m.samples.back());
    const size_t window = 512;
    const int around = std::max(MaxStep(m, n - window, n), MaxStep(m, 0, window));
    EXPECT_LE(seam, around) << "seam step " << seam << ", neighbourhood " << around;
    // The loop must not fade out into the seam either: the last beat carries sound.
    int lastBeatPeak = 0;
    for (size_t i = n - 19600; i < n; ++i) {
        lastBeatPeak = std::max(lastBeatPeak, std::abs(static_cast<int>(m.samples[i])));
    }
    EXPECT_GT(lastBeatPeak, Peak(m) / 8);
}

TEST(AudioSynth, RenderingIsDeterministicAndClipsAreDistinct) {
    for (std::string_view name : ClipNames()) {
        SCOPED_TRACE(std::string(name));
        if (name == "music_loop") continue;  // checked below, once
        EXPECT_EQ(Synthesize(name).samples, Clips().at(std::string(name)).samples);
    }
    EXPECT_EQ(Synthesize("music_loop").samples, Clips().at("music_loop").samples);
    // Every name renders its own sound (a mix-up in the name table would repeat one).
    for (auto a = Clips().begin(); a != Clips().end(); ++a) {
        for (auto b = std::next(a); b != Clips().end(); ++b) {
            EXPECT_NE(a->second.samples, b->second.samples) << a->first << " vs " << b->first;
        }
    }
}

TEST(AudioSynth, UnknownNameGivesEmptyClip) {
    for (const char* name : {"", "Tap", "music", "tap "}) {
        const PcmClip c = Synthesize(name);
        EXPECT_TRUE(c.Empty()) << '"' << name << '"';
        EXPECT_EQ(c.Seconds(), 0.0f);
    }
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

TEST(AudioSynth, WavHeaderDescribesTheSamples) {
    PcmClip c;
    c.sampleRate = 22050;
    c.channels = 2;
    c.samples = {1, -2, 32767, -32768, 0, 258};
    const std::vector<uint8_t> w = EncodeWav(c);
    ASSERT_EQ(w.size(), 44u + 12u);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    EXPECT_EQ(Le(w, 4, 4), w.size() - 8);
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(w, 16, 4), 16u);             // fmt chunk size
    EXPECT_EQ(Le(w, 20, 2), 1u);              // PCM
    EXPECT_EQ(Le(w, 22, 2), 2u);              // channels
    EXPECT_EQ(Le(w, 24, 4), 22050u);          // sample rate
    EXPECT_EQ(Le(w, 28, 4), 22050u * 2 * 2);  // byte rate
    EXPECT_EQ(Le(w, 32, 2), 4u);              // block align
    EXPECT_EQ(Le(w, 34, 2), 16u);             // bits
    EXPECT_EQ(std::string(w.begin() + 36, w.begin() + 40), "data");
    EXPECT_EQ(Le(w, 40, 4), 12u);
    for (size_t i = 0; i < c.samples.size(); ++i) {
        EXPECT_EQ(static_cast<int16_t>(Le(w, 44 + 2 * i, 2)), c.samples[i]) << i;
    }
}

TEST(AudioSynth, DecibelsAndGain) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct DbCase {
        float db;
        float gain;
    };
    for (const DbCase& t :
         {DbCase{0.0f, 1.0f}, DbCase{-6.0206f, 0.5f}, DbCase{-20.0f, 0.1f}, DbCase{6.0206f, 2.0f},
          DbCase{-79.9f, 1.0116e-4f}, DbCase{-80.0f, 0.0f}, DbCase{-200.0f, 0.0f},
          DbCase{40.0f, DbToGain(kMaxDb)}, DbCase{nan, 0.0f}}) {
        EXPECT_NEAR(DbToGain(t.db), t.gain, t.gain * 1e-3f + 1e-7f) << t.db << " dB";
    }
    EXPECT_NEAR(DbToGain(kMaxDb), 3.981f, 1e-3f);

    for (const DbCase& t : {DbCase{0.0f, 1.0f}, DbCase{-6.0206f, 0.5f}, DbCase{-20.0f, 0.1f},
                            DbCase{-80.0f, 0.0f}, DbCase{-80.0f, -1.0f}, DbCase{-80.0f, 1e-6f},
                            DbCase{-80.0f, nan}, DbCase{kMaxDb, 100.0f}}) {
        EXPECT_NEAR(GainToDb(t.gain), t.db, 1e-3f) << "gain " << t.gain;
    }
    for (float db = -79.0f; db <= kMaxDb; db += 7.0f) {
        EXPECT_NEAR(GainToDb(DbToGain(db)), db, 1e-3f);
    }

    struct Combine {
        float source, group, master, out;
    };
    for (const Combine& t :
         {Combine{1, 1, 1, 1}, Combine{0.5f, 0.5f, 0.5f, 0.125f}, Combine{0.8f, 0.0f, 1, 0},
          Combine{4, 1, 1, 1}, Combine{2, 0.25f, 1, 0.5f}, Combine{-1, 1, 1, 0},
          Combine{nan, 1, 1, 0}}) {
        EXPECT_FLOAT_EQ(CombineGain(t.source, t.group, t.master), t.out)
            << t.source << " x " << t.group << " x " << t.master;
    }
}

}  // namespace
}  // namespace engine::audio
