/*
 * Renders a fixed set of named sound clips from formulas instead of reading audio files. A lookup
 * by name finds a table row, which gives the length of a blank track, whether it loops, and the
 * recipe that fills it. Recipes add pitched tones and filtered noise into the float track, and a
 * shared last step scales the peak, fades one-shot ends and converts to 16-bit samples. The music
 * recipe first renders into two extra looping tracks, one of which also feeds an echo. Noise
 * generators are local to a recipe and have constant seeds, so within a recipe the order of random
 * draws is part of the sound. The rest packs clips as WAV bytes and converts between decibels and
 * linear gain.
 */
#include "platform/engine/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::audio {

namespace {

// Every length, pitch and filter in here is computed against this rate. kBeat is a literal derived
// from it, so the two must change together.
constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Seeded white noise (xorshift32) so every run and every platform renders the same clip.
class Noise {
  public:
    // A zero state would stay zero through every xorshift step and give a constant output, so a
    // zero seed is replaced.
    explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    // Uniform in [-1, 1].
    double Next() {
        // The three shifts work on each other's result, so their order matters, and changing it
        // changes the noise in every clip that uses it.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295. Dividing by half of that maximum gives a value just
        // above 0 up to 2, and subtracting 1 centres it on zero.
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }
    // Uniform in [lo, hi].
    double Range(double lo, double hi) { return lo + (hi - lo) * (Next() * 0.5 + 0.5); }

  private:
    // Not zero at any time: the constructor rules it out, and xorshift does not lead from a
    // nonzero state to zero.
    uint32_t state_;
};

// A mono float buffer. A looping track wraps anything written past its end back to the start,
// so release tails and echoes of the last bar carry over into the first: played back to back,
// the loop is exactly what an endless rendering would sound like.
class Track {
  public:
    // The length is fixed here. Adding sound past the end does not make the track grow.
    Track(size_t frames, bool loop) : loop_(loop), samples_(frames, 0.0f) {}

    // Adds to what is already there, so overlapping notes mix by plain summing. Values may exceed
    // 1 meanwhile, because Finish scales the whole track afterwards.
    void Add(int64_t i, double v) {
        const auto n = static_cast<int64_t>(samples_.size());
        // An empty looping track would otherwise divide by zero in the modulo below.
        if (n == 0) return;
        if (loop_) {
            i %= n;
            // The C++ remainder keeps the sign of the dividend. With 100 frames, index 105 becomes
            // 5, while -3 stays -3 and needs the extra 100 to become 97.
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return;
        }
        samples_[static_cast<size_t>(i)] += static_cast<float>(v);
    }
    bool Loops() const { return loop_; }
    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }

  private:
    bool loop_;
    std::vector<float> samples_;
};

// Rounds to the nearest frame, so 0.0015 s, which is 66.15 frames, becomes 66.
int64_t ToFrames(double seconds) {
    return std::lround(seconds * kRate);
}

// Note 69 is 440 Hz and each 12 notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double MidiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Amplitude envelope: raised-cosine attack, then an exponential decay (or a hold), and a
// raised-cosine release that lands on exactly zero at the end of the note. Both ends are
// smooth, so no note clicks on or off.
struct Shape {
    double attack = 0.005;
    double decay = 0.0;  // time constant in seconds; 0 holds the level
    double release = 0.01;
};

// Covers only the two ends of a note; the exponential fade between them is applied separately.
// Attack and release multiply, so a note too short to hold both still starts and ends smoothly
// instead of jumping from one curve to the other.
double AttackRelease(const Shape& s, double t, double length) {
    double a = 1.0;
    // Rises from 0 at t = 0 through 0.5 at half the attack time to 1 at its end, with no slope at
    // either end. A zero attack starts at full level and also avoids the division.
    if (s.attack > 0.0 && t < s.attack) a = 0.5 - 0.5 * std::cos(kPi * t / s.attack);
    // The release is counted back from the end of the note, so it lies inside the length and does
    // not extend it.
    const double relStart = length - s.release;
    if (s.release > 0.0 && t > relStart) {
        const double x = std::min(1.0, (t - relStart) / s.release);
        a *= 0.5 + 0.5 * std::cos(kPi * x);
    }
    return a;
}

// The fade starts when the attack ends, so the peak is reached at full level. One time constant
// later the level is about 0.37. AddHiss calls this for each sample, while AddTone gets the same
// curve by repeated multiplication.
double Decay(const Shape& s, double t, double rateScale) {
    if (s.decay <= 0.0 || t <= s.attack) return 1.0;
    return std::exp(-(t - s.attack) * rateScale / s.decay);
}

// One sine partial of a tone; higher partials usually fade faster (decayScale > 1).
struct Partial {
    // The ratio multiplies the frequency of the tone, and the decay scale divides its time
    // constant: with a decay of 0.2 s, a scale of 2.5 fades this partial with a constant of 0.08
    // s.
    double ratio = 1.0;
    double amp = 1.0;
    double decayScale = 1.0;
};

// The outer braces are for the std::array, the next for the array inside it and the innermost for
// each Partial.
constexpr std::array<Partial, 1> kSine{{{1.0, 1.0, 1.0}}};
// Struck metal: the inharmonic partials of a small bell, upper ones dying quickly.
constexpr std::array<Partial, 4> kBell{
    {{1.0, 1.0, 1.0}, {2.0, 0.30, 1.6}, {2.76, 0.22, 2.5}, {5.4, 0.07, 4.0}}};
// Soft chime: nearly pure, a touch of octave.
constexpr std::array<Partial, 3> kChime{{{1.0, 1.0, 1.0}, {2.0, 0.22, 1.8}, {3.0, 0.06, 3.0}}};
// Mellow electric-piano-like tone for the melody.
constexpr std::array<Partial, 3> kKeys{{{1.0, 1.0, 1.0}, {2.0, 0.30, 2.5}, {3.0, 0.09, 4.0}}};
// Warm pad: mostly fundamental.
constexpr std::array<Partial, 3> kPad{{{1.0, 1.0, 1.0}, {2.0, 0.16, 1.0}, {3.0, 0.05, 1.0}}};
// Round bass with a little second harmonic so it reads on small speakers.
constexpr std::array<Partial, 3> kBass{{{1.0, 1.0, 1.0}, {2.0, 0.35, 1.5}, {3.0, 0.10, 2.0}}};
// Soft brass-like lead for the fanfare.
constexpr std::array<Partial, 4> kHorn{
    {{1.0, 1.0, 1.0}, {2.0, 0.40, 1.3}, {3.0, 0.18, 1.7}, {4.0, 0.07, 2.2}}};
// Rounded buzz: odd and even harmonics rolled off steeply so it hums rather than rasps.
constexpr std::array<Partial, 6> kBuzz{{{1.0, 1.0, 1.0},
                                        {2.0, 0.35, 1.0},
                                        {3.0, 0.20, 1.0},
                                        {4.0, 0.11, 1.0},
                                        {5.0, 0.07, 1.0},
                                        {6.0, 0.04, 1.0}}};

// One note as AddTone takes it. The recipes use designated initializers, which must follow
// declaration order, so moving a field here stops them from compiling.
struct Tone {
    double start = 0.0;   // seconds
    double length = 0.1;  // seconds; the envelope reaches zero here
    double freq = 440.0;
    double freqEnd = 0.0;  // > 0: exponential glide from freq to freqEnd ...
    double glide = 0.0;    // ... over this many seconds (0 = the whole length)
    double amp = 0.5;
    Shape shape;
    // A view, not a copy: the partials must outlive the AddTone call. The tables above are
    // namespace constants, so they do.
    std::span<const Partial> partials = kSine;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
};

// Sums the partials for each frame, applies the common envelope and adds the result to the track.
// A tone of constant pitch takes a cheap path that turns a phasor by a fixed angle per frame. A
// glide or vibrato takes a path that accumulates phase and calls sin() for each partial.
void AddTone(Track& track, const Tone& v) {
    const int64_t first = ToFrames(v.start);
    const int64_t count = ToFrames(v.length);
    const double glide = v.glide > 0.0 ? v.glide : v.length;
    // Either a glide or vibrato makes the step angle vary from frame to frame, which rules out the
    // precomputed rotation.
    const bool steady = v.freqEnd <= 0.0 && v.vibratoDepth <= 0.0;
    struct State {
        double phase = 0.0;
        double re = 1.0, im = 0.0;  // steady tones: a rotating phasor instead of sin()
        double stepRe = 1.0, stepIm = 0.0;
        double level = 1.0, fall = 1.0;  // per-sample decay factor
        bool audible = true;
    };
    std::vector<State> st(v.partials.size());
    for (size_t p = 0; p < st.size(); ++p) {
        const Partial& part = v.partials[p];
        const double w = kTwoPi * v.freq * part.ratio / kRate;
        st[p].stepRe = std::cos(w);
        st[p].stepIm = std::sin(w);
        // Multiplying by this once per frame equals the exponential decay without calling exp()
        // each time. With a decay of 0.05 s and a scale of 1 it is about 0.99955, which reaches
        // 0.37 after 2205 frames.
        if (v.shape.decay > 0.0) st[p].fall = std::exp(-part.decayScale / (v.shape.decay * kRate));
        // Partials from 19845 Hz up are left out, as those beyond half the sample rate would fold
        // back as false lower pitches. A 4200 Hz bell strike loses its 5.4 partial at 22680 Hz.
        // Moving tones pass here and are tested frame by frame instead, since their pitch can
        // cross the limit.
        st[p].audible = !steady || v.freq * part.ratio < 0.45 * kRate;
    }
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = v.freq;
        if (!steady) {
            if (v.freqEnd > 0.0) {
                // Equal times give equal pitch ratios, as the ear expects: gliding from 1250 to
                // 1050 Hz over 0.02 s passes about 1146 Hz at 0.01 s. The min() holds the final
                // pitch once the glide is over.
                f = v.freq * std::pow(v.freqEnd / v.freq, std::min(1.0, t / glide));
            }
            if (v.vibratoDepth > 0.0) {
                f *= 1.0 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
            }
        }
        // The same test as in Decay, so tones and noise start fading at the same point of their
        // envelope.
        const bool decaying = t > v.shape.attack;
        double s = 0.0;
        for (size_t p = 0; p < st.size(); ++p) {
            State& q = st[p];
            // The level is read before it is lowered, so the first frame after the attack is still
            // at full level.
            const double amp = v.partials[p].amp * q.level;
            if (decaying) q.level *= q.fall;
            if (steady) {
                if (q.audible) s += amp * q.im;
                // A complex multiplication by the step. The new real part waits in a temporary
                // because the next line still needs the old one. The imaginary part is the sine
                // that is heard, and it starts at 0.
                const double re = q.re * q.stepRe - q.im * q.stepIm;
                q.im = q.re * q.stepIm + q.im * q.stepRe;
                q.re = re;
                // Rounding errors slowly change the length of the phasor, and with it the
                // loudness. Rescaling every 1024 frames stops that drift at little cost.
                if ((i & 1023) == 1023) {  // keep the phasor on the unit circle
                    const double norm = 1.0 / std::hypot(q.re, q.im);
                    q.re *= norm;
                    q.im *= norm;
                }
            } else {
                const double fp = f * v.partials[p].ratio;
                if (fp < 0.45 * kRate) s += amp * std::sin(q.phase);
                // Phase is summed step by step rather than computed as frequency times time, which
                // would make the wave jump whenever the pitch changes. It advances for a muted
                // partial too, so that partial stays in step.
                q.phase += kTwoPi * fp / kRate;
                // One subtraction is enough while a partial stays below the sample rate, since
                // each step is then less than a full turn.
                if (q.phase > kTwoPi) q.phase -= kTwoPi;
            }
        }
        track.Add(first + i, v.amp * AttackRelease(v.shape, t, v.length) * s);
    }
}

// Selects which output of the same filter AddHiss keeps; the filter computes all it needs for the
// three in each frame.
enum class Filter { kLow, kBand, kHigh };

// Filtered noise: clicks, thuds, whooshes, shakers.
struct Hiss {
    double start = 0.0;
    double length = 0.05;
    double amp = 0.3;
    Shape shape;
    Filter filter = Filter::kBand;
    double cutoff = 1000.0;
    double cutoffEnd = 0.0;  // > 0: exponential sweep over the length
    // Must not be zero, because AddHiss divides by it. Higher values narrow the band around the
    // cutoff and also raise the band output there, so this affects loudness as well as colour.
    double q = 0.7;
};

// Takes one random value per frame from the caller's generator. Changing the length of one hiss
// therefore changes the noise of each later draw in the same recipe.
void AddHiss(Track& track, const Hiss& h, Noise& noise) {
    const int64_t first = ToFrames(h.start);
    const int64_t count = ToFrames(h.length);
    // State-variable filter in trapezoidal form: stable while the cutoff sweeps.
    double ic1 = 0.0;
    // The two integrator states are the filter's memory. Starting both at zero makes each hiss
    // independent of the one before.
    double ic2 = 0.0;
    const double k = 1.0 / h.q;
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double fc = h.cutoff;
        // Sweeps by equal ratios: from 400 to 2600 Hz the midpoint in time is about 1020 Hz.
        if (h.cutoffEnd > 0.0) fc = h.cutoff * std::pow(h.cutoffEnd / h.cutoff, t / h.length);
        // The tangent below grows without bound as the cutoff nears half the sample rate. The
        // upper limit keeps it at about 6.3 or less.
        fc = std::clamp(fc, 20.0, 0.45 * kRate);
        // The tangent corrects for the frequency warping of the trapezoidal form, so the filter
        // acts at the requested cutoff.
        const double g = std::tan(kPi * fc / kRate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v0 = noise.Next();
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        // The states move on only after both outputs are computed, because v1 and v2 each depend
        // on the old pair.
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        double y = v1;
        if (h.filter == Filter::kLow) y = v2;
        // High-pass is what remains of the input after the low part and the damped band part are
        // taken away.
        if (h.filter == Filter::kHigh) y = v0 - k * v1 - v2;
        const double env = AttackRelease(h.shape, t, h.length) * Decay(h.shape, t, 1.0);
        track.Add(first + i, h.amp * env * y);
    }
}

// Circular echo for a looping track: each repeat wraps around, so the tail of the last bar
// sounds under the first one as it would in an endless rendering.
void AddEcho(Track& dst, const Track& src, int64_t delayFrames, double feedback, int repeats,
             double wet) {
    // The source has to be a different track from the destination, or the loop would read back
    // echoes it has just written.
    const auto& s = src.Samples();
    const auto n = static_cast<int64_t>(s.size());
    // Repeat r has the gain wet times feedback to the power r - 1. With 0.28 and 0.35 the repeats
    // come in at 0.28, 0.098, 0.034, 0.012 and 0.004.
    double gain = wet;
    for (int r = 1; r <= repeats; ++r) {
        for (int64_t i = 0; i < n; ++i) {
            // The wrapping happens in Add and depends on the destination being a looping track; a
            // one-shot would drop whatever lands past its end.
            dst.Add(i + r * delayFrames, gain * s[static_cast<size_t>(i)]);
        }
        gain *= feedback;
    }
}

// Adds frame by frame from the start, without wrapping, and stops at the end of the shorter track.
void Mix(Track& dst, const Track& src, double gain) {
    auto& d = dst.Samples();
    const auto& s = src.Samples();
    for (size_t i = 0; i < d.size() && i < s.size(); ++i) d[i] += static_cast<float>(gain * s[i]);
}

// Scales the track to the requested peak, guarantees silent ends for one-shots and converts.
PcmClip Finish(std::string_view name, Track& track, float peakDb) {
    // The fades below change the caller's track in place, so a track is finished once, after its
    // last sound is added.
    auto& s = track.Samples();
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    // Scaling to the measured peak means that the amplitudes in a recipe matter only relative to
    // each other. A peak of -8 dB puts the loudest sample near 13045 of 32767. A silent track gets
    // scale 0 instead of a division by zero.
    const double scale = peak > 0.0f ? DbToGain(peakDb) / peak : 0.0;
    // A loop must skip these fades: they would leave a dip at the seam where its end meets its
    // start.
    if (!track.Loops()) {
        // Every envelope already ends at zero; this only guards against rounding residue.
        const size_t fadeIn = std::min<size_t>(32, s.size() / 4);
        // Limiting each fade to a quarter of the track keeps the two from overlapping on very
        // short clips, and gives no fade at all on an empty one.
        const size_t fadeOut = std::min<size_t>(128, s.size() / 4);
        for (size_t i = 0; i < fadeIn; ++i) {
            s[i] *= static_cast<float>(
                0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fadeIn)));
        }
        for (size_t i = 0; i < fadeOut; ++i) {
            // Runs backwards from the last frame, which is multiplied by 0 exactly.
            s[s.size() - 1 - i] *= static_cast<float>(
                0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fadeOut)));
        }
    }
    PcmClip clip;
    clip.name = std::string(name);
    clip.sampleRate = kRate;
    clip.channels = 1;
    clip.samples.reserve(s.size());
    for (float x : s) {
        // The range is symmetric, so -32768 is not used, and the rounded value fits in 16 bits.
        const double v = std::clamp(static_cast<double>(x) * scale * 32767.0, -32767.0, 32767.0);
        clip.samples.push_back(static_cast<int16_t>(std::lround(v)));
    }
    return clip;
}

// ---------------------------------------------------------------------------------------------
// Interface sounds

PcmClip Tap(Track& t) {
    // A fixed seed for each recipe makes its noise independent of which other clips are rendered,
    // and in what order.
    Noise noise(0x7A9u);
    AddTone(t, {.length = 0.06,
                .freq = 1250.0,
                .freqEnd = 1050.0,
                .glide = 0.02,
                .amp = 0.8,
                .shape = {.attack = 0.0015, .decay = 0.012, .release = 0.02},
                .partials = kChime});
    AddHiss(t,
            {.length = 0.012,
             .amp = 0.25,
             .shape = {.attack = 0.001, .decay = 0.003, .release = 0.004},
             .filter = Filter::kBand,
             .cutoff = 3200.0,
             .q = 1.2},
            noise);
    return Finish("tap", t, -8.0f);
}

PcmClip Back(Track& t) {
    const Shape click{.attack = 0.002, .decay = 0.022, .release = 0.02};
    AddTone(t, {.length = 0.06, .freq = 700.0, .amp = 0.7, .shape = click, .partials = kChime});
    // Starts 5 ms before the first note ends, so the two join without a gap, and ends at 0.135 s
    // of the 0.14 s track.
    AddTone(t, {.start = 0.055,
                .length = 0.08,
                .freq = 470.0,
                .amp = 0.75,
                .shape = click,
                .partials = kChime});
    return Finish("back", t, -8.0f);
}

PcmClip Popup(Track& t) {
    const std::array<int, 3> notes{79, 84, 88};  // G5 C6 E6
    for (size_t i = 0; i < notes.size(); ++i) {
        // The notes start 0.06 s apart and ring over each other. The last one runs from 0.12 to
        // 0.60 s, inside the 0.62 s track.
        AddTone(t, {.start = 0.06 * static_cast<double>(i),
                    .length = 0.48,
                    .freq = MidiHz(notes[i]),
                    .amp = 0.5 + 0.1 * static_cast<double>(i),
                    .shape = {.attack = 0.004, .decay = 0.16, .release = 0.15},
                    .partials = kChime});
    }
    return Finish("popup", t, -7.0f);
}

PcmClip Buy(Track& t) {
    Noise noise(0xB17u);
    // "ka": a short bright strike with a metallic tick
    AddTone(t, {.length = 0.14,
                .freq = MidiHz(83),  // B5
                .amp = 0.5,
                .shape = {.attack = 0.002, .decay = 0.05, .release = 0.05},
                .partials = kBell});
    AddHiss(t,
            {.length = 0.03,
             .amp = 0.2,
             .shape = {.attack = 0.001, .decay = 0.008, .release = 0.01},
             .filter = Filter::kHigh,
             .cutoff = 4500.0},
            noise);
    // "ching": the higher note rings out, with a quieter octave shimmer
    AddTone(t, {.start = 0.09,
                .length = 0.75,
                .freq = MidiHz(88),  // E6
                .amp = 0.7,
                .shape = {.attack = 0.002, .decay = 0.22, .release = 0.2},
                .partials = kBell,
                .vibratoHz = 6.0,
                .vibratoDepth = 0.0015});
    // No partials are given, so this is the default pure sine.
    AddTone(t, {.start = 0.095,
                .length = 0.5,
                .freq = MidiHz(100),  // E7
                .amp = 0.12,
                .shape = {.attack = 0.002, .decay = 0.1, .release = 0.15}});
    AddHiss(t,
            {.start = 0.09,
             .length = 0.05,
             .amp = 0.12,
             .shape = {.attack = 0.001, .decay = 0.012, .release = 0.02},
             .filter = Filter::kHigh,
             .cutoff = 6000.0},
            noise);
    return Finish("buy", t, -4.0f);
}

PcmClip Coins(Track& t) {
    Noise noise(0xC01Bu);
    double at = 0.0;
    for (int i = 0; i < 14; ++i) {
        // The random part lies between 0.55 and 1. The second factor falls from 1 for the first
        // coin to 0.545 for the fourteenth, so the spill dies away.
        const double level = (0.55 + 0.45 * noise.Range(0.0, 1.0)) * (1.0 - 0.035 * i);
        // The braces evaluate their values from left to right, so the frequency is drawn before
        // the decay. Swapping the draws would change the clip.
        AddTone(t, {.start = at,
                    .length = 0.16,
                    .freq = noise.Range(2300.0, 4200.0),
                    .amp = 0.35 * level,
                    .shape = {.attack = 0.0015, .decay = noise.Range(0.035, 0.07), .release = 0.06},
                    .partials = kBell});
        AddHiss(t,
                {.start = at,
                 .length = 0.012,
                 .amp = 0.08 * level,
                 .shape = {.attack = 0.0008, .decay = 0.003, .release = 0.005},
                 .filter = Filter::kHigh,
                 .cutoff = 7000.0},
                noise);
        // The longest possible gaps put the last coin at 0.78 s, and it ends by 0.94 s, within the
        // 1 s track. More coins or wider gaps need a longer entry in kClips.
        at += noise.Range(0.03, 0.06);
    }
    return Finish("coins", t, -6.0f);
}

PcmClip ScannerBeep(Track& t) {
    // A decay of 0 holds the level between attack and release, and first(2) keeps just the
    // fundamental and the octave of the chime.
    AddTone(t, {.length = 0.12,
                .freq = 1500.0,
                .amp = 0.8,
                .shape = {.attack = 0.004, .decay = 0.0, .release = 0.01},
                .partials = std::span<const Partial>(kChime).first(2)});
    return Finish("scanner_beep", t, -12.0f);
}

PcmClip Register(Track& t) {
    Noise noise(0x4E6u);
    // Shared by the click at the start and the knock at 0.21 s, so both have the same sharpness
    // and differ only in pitch and level.
    const Shape latch{.attack = 0.001, .decay = 0.006, .release = 0.008};
    // The latch lets go ...
    AddHiss(t,
            {.length = 0.02,
             .amp = 0.5,
             .shape = latch,
             .filter = Filter::kBand,
             .cutoff = 2400.0,
             .q = 2.0},
            noise);
    AddTone(t, {.length = 0.06,
                .freq = 160.0,
                .freqEnd = 90.0,
                .amp = 0.3,
                .shape = {.attack = 0.001, .decay = 0.02, .release = 0.02}});
    // ... the drawer rolls out ...
    AddHiss(t,
            {.start = 0.02,
             .length = 0.2,
             .amp = 0.1,
             .shape = {.attack = 0.03, .decay = 0.0, .release = 0.06},
             .filter = Filter::kBand,
             .cutoff = 700.0,
             .cutoffEnd = 1100.0,
             .q = 1.5},
            noise);
    // ... and knocks against its stop.
    AddHiss(t,
            {.start = 0.21,
             .length = 0.03,
             .amp = 0.35,
             .shape = latch,
             .filter = Filter::kBand,
             .cutoff = 1500.0,
             .q = 1.5},
            noise);
    AddTone(t, {.start = 0.21,
                .length = 0.08,
                .freq = 120.0,
                .freqEnd = 70.0,
                .amp = 0.35,
                .shape = {.attack = 0.001, .decay = 0.025, .release = 0.03}});
    // The bell rings as the drawer opens.
    AddTone(t, {.start = 0.05,
                .length = 1.08,
                .freq = 2093.0,  // C7
                .amp = 0.6,
                .shape = {.attack = 0.002, .decay = 0.3, .release = 0.3},
                .partials = kBell,
                .vibratoHz = 7.0,
                .vibratoDepth = 0.001});
    return Finish("register", t, -4.0f);
}

// ---------------------------------------------------------------------------------------------
// World sounds

PcmClip Pickup(Track& t) {
    Noise noise(0x91Cu);
    // Attack and release of 0.12 s each leave 0.02 s at full level, so the sound is a swell
    // without a struck start.
    AddHiss(t,
            {.length = 0.26,
             .amp = 0.9,
             .shape = {.attack = 0.12, .decay = 0.0, .release = 0.12},
             .filter = Filter::kBand,
             .cutoff = 400.0,
             .cutoffEnd = 2600.0,
             .q = 1.3},
            noise);
    AddTone(t, {.length = 0.24,
                .freq = 320.0,
                .freqEnd = 640.0,
                .amp = 0.12,
                .shape = {.attack = 0.1, .decay = 0.0, .release = 0.12}});
    return Finish("pickup", t, -9.0f);
}

PcmClip Drop(Track& t) {
    Noise noise(0xD20u);
    // The pitch falls within the first 0.08 s and then stays at 55 Hz for the remaining 0.17 s.
    AddTone(t, {.length = 0.25,
                .freq = 140.0,
                .freqEnd = 55.0,
                .glide = 0.08,
                .amp = 0.8,
                .shape = {.attack = 0.002, .decay = 0.06, .release = 0.06},
                .partials = std::span<const Partial>(kBass).first(2)});
    AddHiss(t,
            {.length = 0.05,
             .amp = 0.6,
             .shape = {.attack = 0.001, .decay = 0.012, .release = 0.02},
             .filter = Filter::kLow,
             .cutoff = 500.0},
            noise);
    return Finish("drop", t, -5.0f);
}

PcmClip LevelComplete(Track& t) {
    const std::array<int, 4> arpeggio{72, 76, 79, 84};  // C5 E5 G5 C6
    const double step = 0.12;
    for (size_t i = 0; i < arpeggio.size(); ++i) {
        AddTone(t, {.start = step * static_cast<double>(i),
                    .length = 0.4,
                    .freq = MidiHz(arpeggio[i]),
                    .amp = 0.22,
                    .shape = {.attack = 0.008, .decay = 0.25, .release = 0.12},
                    .partials = kHorn});
    }
    // The closing chord swells a little and rings out.
    const double chordAt = step * 4.0;
    // Taken from the length of the track, so the chord ends exactly at 1.5 s even if the step
    // changes. With a step of 0.12 it starts at 0.48 s and lasts 1.02 s.
    const double chordLen = 1.5 - chordAt;
    const std::array<int, 5> chord{72, 76, 79, 84, 88};
    for (size_t i = 0; i < chord.size(); ++i) {
        AddTone(t, {.start = chordAt,
                    .length = chordLen,
                    .freq = MidiHz(chord[i]),
                    .amp = 0.14,
                    .shape = {.attack = 0.02, .decay = 0.7, .release = 0.35},
                    .partials = kHorn,
                    .vibratoHz = 5.0,
                    .vibratoDepth = 0.003});
    }
    AddTone(t, {.start = chordAt,
                .length = chordLen,
                .freq = MidiHz(48),  // C3
                .amp = 0.3,
                .shape = {.attack = 0.01, .decay = 0.6, .release = 0.35},
                .partials = kBass});
    AddTone(t, {.start = chordAt,
                .length = 0.9,
                .freq = MidiHz(96),  // C7 glint
                .amp = 0.1,
                .shape = {.attack = 0.002, .decay = 0.2, .release = 0.3},
                .partials = kBell});
    return Finish("level_complete", t, -3.5f);
}

PcmClip Ring(Track& t) {
    // A small two-gong bell: the clapper alternates between gongs a major third apart.
    const std::array<double, 2> gongs{MidiHz(81), MidiHz(85)};  // A5, C#6
    for (double burst : {0.0, 0.5}) {
        // Counted anew in each burst, so both bursts begin on the lower gong.
        int hit = 0;
        for (double at = burst; at < burst + 0.4; at += 0.04, ++hit) {
            AddTone(t, {.start = at,
                        .length = std::min(0.3, 1.05 - at),
                        .freq = gongs[static_cast<size_t>(hit % 2)],
                        .amp = 0.22,
                        .shape = {.attack = 0.003, .decay = 0.09, .release = 0.1},
                        .partials = kBell});
        }
    }
    return Finish("ring", t, -5.0f);
}

PcmClip Error(Track& t) {
    // Without decay the hum holds its level. The two buzzes are separated by 0.05 s of silence,
    // from 0.13 to 0.18 s.
    const Shape hum{.attack = 0.01, .decay = 0.0, .release = 0.03};
    AddTone(t, {.length = 0.13, .freq = 196.0, .amp = 0.5, .shape = hum, .partials = kBuzz});
    AddTone(t, {.start = 0.18,
                .length = 0.15,
                .freq = 165.0,
                .amp = 0.5,
                .shape = hum,
                .partials = kBuzz});
    return Finish("error", t, -10.0f);
}

PcmClip WheelTick(Track& t) {
    Noise noise(0x71Cu);
    // The 0.4 ms attack is shorter than the 32-frame fade-in that Finish applies, so that fade
    // also shapes the start of the tick.
    AddTone(t, {.length = 0.018,
                .freq = 2400.0,
                .amp = 0.7,
                .shape = {.attack = 0.0004, .decay = 0.003, .release = 0.006}});
    AddHiss(t,
            {.length = 0.006,
             .amp = 0.2,
             .shape = {.attack = 0.0003, .decay = 0.0015, .release = 0.002},
             .filter = Filter::kBand,
             .cutoff = 5000.0,
             .q = 1.5},
            noise);
    return Finish("wheel_tick", t, -14.0f);
}

// ---------------------------------------------------------------------------------------------
// Store music: 16 bars of 4/4 in C major at 135 BPM (exactly 19600 frames a beat, so every
// note starts on a whole frame and the loop is 64 beats long to the frame).

struct Chord {
    // MIDI note numbers, as in the pad and the melody; MidiHz turns them into frequencies.
    int bass;                // root for the bass line
    std::array<int, 3> pad;  // pad voicing, close around middle C
};

constexpr Chord kC{48, {55, 60, 64}};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kDm{50, {57, 62, 65}};
constexpr Chord kEm{40, {55, 59, 64}};
constexpr Chord kG7{43, {55, 59, 65}};

// One chord per bar, indexed directly by the bar number, so the count has to match kBars.
constexpr std::array<Chord, 16> kProgression{kC, kAm, kF,  kG,  kC, kAm, kDm, kG,
                                             kF, kG,  kEm, kAm, kF, kG,  kC,  kG7};

struct Note {
    // Bars and beats both count from 0, and `beats` is the written duration: {0, 3.5, 0.5, 83} is
    // the last eighth of the first bar.
    int bar;
    double beat;
    double beats;
    int midi;
};

// clang-format off
constexpr Note kMelody[] = {
    {0, 0, 1, 76}, {0, 1, 1, 79}, {0, 2, 1.5, 84}, {0, 3.5, 0.5, 83},
    {1, 0, 1.5, 81}, {1, 1.5, 0.5, 79}, {1, 2, 2, 76},
    {2, 0, 1, 77}, {2, 1, 1, 81}, {2, 2, 1, 84}, {2, 3, 1, 81},
    {3, 0, 1.5, 79}, {3, 1.5, 0.5, 77}, {3, 2, 2, 74},
    {4, 0, 1, 76}, {4, 1, 1, 79}, {4, 2, 1, 84}, {4, 3, 1, 88},
    {5, 0, 1, 86}, {5, 1, 1, 84}, {5, 2, 2, 81},
    {6, 0, 1, 77}, {6, 1, 1, 81}, {6, 2, 1.5, 86}, {6, 3.5, 0.5, 84},
    {7, 0, 1, 83}, {7, 1, 0.5, 81}, {7, 1.5, 2.5, 79},
    {8, 0, 1.5, 81}, {8, 1.5, 0.5, 84}, {8, 2, 1, 81}, {8, 3, 1, 77},
    {9, 0, 1.5, 79}, {9, 1.5, 0.5, 83}, {9, 2, 2, 86},
    {10, 0, 1.5, 83}, {10, 1.5, 0.5, 79}, {10, 2, 2, 76},
    {11, 0, 1, 81}, {11, 1, 1, 84}, {11, 2, 1, 88}, {11, 3, 1, 84},
    {12, 0, 1, 84}, {12, 1, 1, 81}, {12, 2, 1.5, 77}, {12, 3.5, 0.5, 81},
    {13, 0, 1, 79}, {13, 1, 1, 83}, {13, 2, 1, 86}, {13, 3, 1, 83},
    {14, 0, 2, 84}, {14, 2, 1, 79}, {14, 3, 1, 76},
    {15, 0, 1, 74}, {15, 1, 1, 79}, {15, 2, 1, 77}, {15, 3, 0.5, 74}, {15, 3.5, 0.5, 71},
};
// clang-format on

constexpr int64_t kBeat = 19600;  // 44100 * 60 / 135
constexpr int kBars = 16;
// 1254400 frames, about 28.4 s. The mix and both helper tracks have this length, so they wrap at
// the same point.
constexpr int64_t kMusicFrames = kBeat * 4 * kBars;

PcmClip MusicLoop(Track& mix) {
    constexpr double kBeatSec = static_cast<double>(kBeat) / kRate;
    // Turns a position in the score into seconds: bar 2, beat 1.5 is 9.5 beats, which is about
    // 4.22 s or exactly frame 186200.
    const auto at = [&](int bar, double beat) { return (bar * 4 + beat) * kBeatSec; };

    // Both helpers loop like the mix, so notes that ring past the last bar already wrap here.
    Track dry(static_cast<size_t>(kMusicFrames), true);
    Track send(static_cast<size_t>(kMusicFrames), true);  // what feeds the echo
    Noise noise(0x5704u);

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kProgression[static_cast<size_t>(bar)];
        // Pads: two slightly detuned voices per chord tone, swelling in and overlapping the
        // next bar a little so the changes glide.
        for (int note : c.pad) {
            // The pair is slightly below and above the true pitch and beats slowly, about 0.9
            // times a second around middle C.
            for (double detune : {0.9983, 1.0017}) {
                // A bar lasts about 1.78 s and this note about 2.13 s. Its release begins at about
                // 1.68 s, so it fades out while the next chord swells in.
                AddTone(send, {.start = at(bar, 0),
                               .length = 4.0 * kBeatSec + 0.35,
                               .freq = MidiHz(note) * detune,
                               .amp = 0.05,
                               .shape = {.attack = 0.3, .decay = 0.0, .release = 0.45},
                               .partials = kPad});
            }
        }
        // Bass: root, root pickup, fifth, root pickup.
        const std::array<std::pair<double, int>, 4> bass{
            {{0.0, c.bass}, {1.5, c.bass}, {2.0, c.bass + 7}, {3.5, c.bass}}};
        // In beats, matched by index to the notes above. With the extra 0.05 s each note runs
        // slightly into the next, which avoids gaps in the line.
        const std::array<double, 4> bassLen{1.4, 0.45, 1.4, 0.45};
        for (size_t i = 0; i < bass.size(); ++i) {
            AddTone(dry, {.start = at(bar, bass[i].first),
                          .length = bassLen[i] * kBeatSec + 0.05,
                          .freq = MidiHz(bass[i].second),
                          .amp = i == 0 ? 0.3 : 0.24,
                          .shape = {.attack = 0.008, .decay = 0.3, .release = 0.06},
                          .partials = kBass});
        }
        // Light percussion: a soft kick on 1 and 3, a shaker on the eighths.
        for (double beat : {0.0, 2.0}) {
            AddTone(dry, {.start = at(bar, beat),
                          .length = 0.22,
                          .freq = 110.0,
                          .freqEnd = 48.0,
                          .glide = 0.07,
                          .amp = 0.22,
                          .shape = {.attack = 0.002, .decay = 0.07, .release = 0.05}});
        }
        // The shaker is the only user of the noise generator in this recipe, so editing other
        // instruments leaves its sound unchanged before the final scaling.
        for (int eighth = 0; eighth < 8; ++eighth) {
            const bool offbeat = eighth % 2 == 1;
            AddHiss(dry,
                    {.start = at(bar, eighth * 0.5),
                     .length = 0.06,
                     .amp = offbeat ? 0.07 : 0.035,
                     .shape = {.attack = 0.004, .decay = 0.018, .release = 0.025},
                     .filter = Filter::kHigh,
                     .cutoff = 6500.0},
                    noise);
        }
    }
    for (const Note& n : kMelody) {
        AddTone(send, {.start = at(n.bar, n.beat),
                       .length = n.beats * kBeatSec * 0.95 + 0.15,
                       .freq = MidiHz(n.midi),
                       .amp = 0.2,
                       .shape = {.attack = 0.006, .decay = 0.45, .release = 0.1},
                       .partials = kKeys});
    }

    // The pads and the melody are heard directly as well as through the echo, while bass and
    // percussion stay without echo.
    Mix(mix, dry, 1.0);
    Mix(mix, send, 1.0);
    // Multiplying before dividing keeps the delay exact: 14700 frames, a third of a second.
    AddEcho(mix, send, kBeat * 3 / 4, 0.35, 5, 0.28);  // dotted-eighth echo
    return Finish("music_loop", mix, -5.0f);
}

// Does the rounding of ToFrames by hand because the clip table is a constant expression, for which
// std::lround cannot be relied on. Adding 0.5 and truncating is right only for lengths that are
// not negative.
constexpr int64_t Frames(double seconds) {
    return static_cast<int64_t>(seconds * kRate + 0.5);
}

// A clip: its name, its length and whether it loops (the track it is rendered into), and the
// recipe that renders it.
struct Entry {
    // The lookup key. The recipe passes its own name to Finish, so the two strings must be kept
    // equal.
    std::string_view name;
    int64_t frames;
    bool loop;
    PcmClip (*make)(Track&);
};

// Each length must cover the latest sound of its recipe, since a one-shot drops anything later.
// The order here is also the order of ClipNames.
constexpr std::array<Entry, 14> kClips{{
    {"tap", Frames(0.07), false, Tap},
    {"back", Frames(0.14), false, Back},
    {"popup", Frames(0.62), false, Popup},
    {"buy", Frames(0.85), false, Buy},
    {"coins", Frames(1.0), false, Coins},
    {"scanner_beep", Frames(0.12), false, ScannerBeep},
    {"register", Frames(1.15), false, Register},
    {"pickup", Frames(0.26), false, Pickup},
    {"drop", Frames(0.26), false, Drop},
    {"level_complete", Frames(1.5), false, LevelComplete},
    {"ring", Frames(1.05), false, Ring},
    {"music_loop", kMusicFrames, true, MusicLoop},
    {"error", Frames(0.34), false, Error},
    {"wheel_tick", Frames(0.02), false, WheelTick},
}};

// Copied out of the table at compile time, so the list of names cannot fall out of step with the
// clips.
constexpr std::array<std::string_view, kClips.size()> kNames = [] {
    std::array<std::string_view, kClips.size()> names{};
    for (size_t i = 0; i < kClips.size(); ++i) names[i] = kClips[i].name;
    return names;
}();

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    // WAV fields are little-endian, low byte first whatever the host: 0x1234 is written as 34 12.
    out.push_back(static_cast<uint8_t>(v & 0xFFu));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFFu));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFFu);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    // Writes the characters alone, without a length or a closing zero, as the four-letter chunk
    // marks require.
    for (char ch : tag) out.push_back(static_cast<uint8_t>(ch));
}

}  // namespace

float PcmClip::Seconds() const {
    // Covers a clip without a valid format, which would otherwise divide by zero.
    if (sampleRate <= 0 || channels <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(samples.size()) / channels / sampleRate);
}

std::span<const std::string_view> ClipNames() {
    // The span points to static storage, so callers may keep it.
    return kNames;
}

PcmClip Synthesize(std::string_view name) {
    for (const Entry& e : kClips) {
        if (e.name != name) continue;
        // Each call renders the clip from scratch into a new track and stores nothing. A caller
        // that needs the clip often should keep the result.
        Track t(static_cast<size_t>(e.frames), e.loop);
        return e.make(t);
    }
    // An unknown name is not an error: the result carries the requested name and no samples added
    // here.
    PcmClip empty;
    empty.name = std::string(name);
    return empty;
}

float ClipSeconds(std::string_view name) {
    for (const Entry& e : kClips) {
        // Read from the table without rendering. It agrees with the rendered clip because Finish
        // writes one mono sample for each frame.
        if (e.name == name) return static_cast<float>(static_cast<double>(e.frames) / kRate);
    }
    return 0.0f;
}

std::vector<uint8_t> EncodeWav(const PcmClip& clip) {
    // Raising channels and rate to at least 1 keeps the header fields nonzero even for a clip
    // without a format.
    const auto channels = static_cast<uint32_t>(std::max(clip.channels, 1));
    const auto rate = static_cast<uint32_t>(std::max(clip.sampleRate, 1));
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field, so the 44 header bytes less the first 8. A 3087-sample
    // clip has 6174 data bytes, 6210 here and 6218 in the whole file.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);  // PCM format chunk size
    PutU16(out, 1);   // PCM
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);  // byte rate
    PutU16(out, channels * 2);         // block align
    PutU16(out, 16);                   // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // The cast keeps the two's complement bits, which is how 16-bit WAV stores negative samples.
    for (int16_t s : clip.samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

float DbToGain(float db) {
    // At or below the silence level the gain is exactly 0 rather than a tiny remainder. NaN is
    // caught here too, since comparisons with it are false and it would pass through.
    if (std::isnan(db) || db <= kSilenceDb) return 0.0f;
    // Twenty decibels are a factor of ten, so -20 gives 0.1. Levels above kMaxDb count as kMaxDb.
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

float GainToDb(float gain) {
    // The logarithm has no finite value at zero and none below it, so these gains map to the
    // silence level directly.
    if (std::isnan(gain) || gain <= 0.0f) return kSilenceDb;
    return std::clamp(20.0f * std::log10(gain), kSilenceDb, kMaxDb);
}

float CombineGain(float source, float group, float master) {
    // NaN needs its own test because std::max(g, 0) returns NaN when g is NaN. Raising negatives
    // to 0 before multiplying stops two negative gains from producing a positive one.
    const auto clean = [](float g) { return std::isnan(g) ? 0.0f : std::max(g, 0.0f); };
    // Only the product is limited to 1, so a boost can make up for a cut: 2, 0.25 and 1 give 0.5.
    return std::clamp(clean(source) * clean(group) * clean(master), 0.0f, 1.0f);
}

}  // namespace engine::audio
