// Makes every sound of the game from nothing but arithmetic and writes them to
// assets/audio as mono 16-bit WAV files. The same build always writes the same
// bytes: all noise comes from generators with fixed seeds.
//
//   synth_sounds [output folder]     (default: assets/audio)
//
// Loops are built on a circular buffer: a note or crackle that runs past the end
// continues at the start, filters run round the buffer twice, and every steady
// tone completes whole cycles, so the last sample leads straight into the first.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/SoundFile.h"

namespace {

constexpr int rate = 22050;
constexpr double tau = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;

size_t frames(double seconds) { return size_t(std::lround(seconds * rate)); }

// xorshift32: small, fast and the same everywhere.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed == 0 ? 0x9e3779b9u : seed) {}
    // Uniform in -1..1.
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
    // Uniform in low..high.
    float between(float low, float high) { return low + (high - low) * 0.5f * (next() + 1.0f); }

private:
    uint32_t state;
};

// Adds `sound` into `into` starting at `at`; on a loop the overhang wraps round.
void mixIn(Samples& into, const Samples& sound, size_t at, float gain, bool wrap) {
    for (size_t i = 0; i < sound.size(); ++i) {
        size_t index = at + i;
        if (index >= into.size()) {
            if (!wrap) break;
            index %= into.size();
        }
        into[index] += gain * sound[i];
    }
}

// Second-order filter (the usual audio biquad forms).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    static Biquad make(const char* kind, double hz, double q) {
        const double w = tau * hz / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        Biquad f;
        double a0 = 1.0 + alpha;
        if (std::string(kind) == "lowpass") {
            f.b0 = (1.0 - c) / 2.0, f.b1 = 1.0 - c, f.b2 = (1.0 - c) / 2.0;
        } else if (std::string(kind) == "highpass") {
            f.b0 = (1.0 + c) / 2.0, f.b1 = -(1.0 + c), f.b2 = (1.0 + c) / 2.0;
        } else {  // band pass, 0 dB at the centre
            f.b0 = alpha, f.b1 = 0.0, f.b2 = -alpha;
        }
        f.a1 = -2.0 * c;
        f.a2 = 1.0 - alpha;
        f.b0 /= a0, f.b1 /= a0, f.b2 /= a0, f.a1 /= a0, f.a2 /= a0;
        return f;
    }

    float run(float x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return float(y);
    }
};

// Filters in place. Circular: the filter first runs once round the buffer to reach
// the state it has at the end, so the output joins up at the loop point.
void filter(Samples& samples, Biquad f, bool circular) {
    if (circular) {
        for (float sample : samples) f.run(sample);
    }
    for (float& sample : samples) sample = f.run(sample);
}

Samples noise(size_t count, uint32_t seed) {
    Noise source(seed);
    Samples out(count);
    for (float& sample : out) sample = source.next();
    return out;
}

// Sum of harmonics of `hz` with the given amplitudes (index 0 is the fundamental).
float harmonics(double hz, double t, std::initializer_list<float> amplitudes) {
    float sum = 0.0f;
    int n = 1;
    for (float amplitude : amplitudes) sum += amplitude * float(std::sin(tau * hz * n++ * t));
    return sum;
}

float decay(double t, double seconds) { return float(std::exp(-t / seconds)); }

// Fades the last `seconds` to nothing, so a sound cut to length ends without a click.
void fadeTail(Samples& samples, double seconds) {
    const size_t count = std::min(samples.size(), frames(seconds));
    for (size_t i = 0; i < count; ++i) samples[samples.size() - 1 - i] *= float(i) / float(count);
}

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line.
Samples pluck(double hz, double seconds, uint32_t seed, float brightness) {
    Noise source(seed);
    const auto period = size_t(std::max(2.0, rate / hz));
    std::vector<float> line(period);
    for (float& sample : line) sample = source.next();
    Samples out(frames(seconds));
    size_t at = 0;
    for (float& sample : out) {
        const size_t next = (at + 1) % period;
        const float value = line[at];
        line[at] = 0.996f * (brightness * value + (1.0f - brightness) * line[next]);
        sample = value;
        at = next;
    }
    // A short attack keeps the pluck from starting on a full-scale step.
    for (size_t i = 0; i < std::min<size_t>(out.size(), 40); ++i) out[i] *= float(i) / 40.0f;
    fadeTail(out, 0.2);
    return out;
}

// A struck bell: inharmonic partials, each dying at its own rate.
Samples bell(double hz, double seconds) {
    const double ratios[] = {1.0, 2.0, 2.76, 5.40, 8.93};
    const double lives[] = {0.45, 0.30, 0.22, 0.12, 0.07};
    const float gains[] = {1.0f, 0.5f, 0.6f, 0.3f, 0.15f};
    Samples out(frames(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        float sum = 0.0f;
        for (int p = 0; p < 5; ++p) {
            sum += gains[p] * decay(t, lives[p]) * float(std::sin(tau * hz * ratios[p] * t));
        }
        out[i] = sum * std::min(1.0f, float(i) / 30.0f);
    }
    fadeTail(out, 0.3);
    return out;
}

// A drum: a sine whose pitch falls from `fromHz` to `toHz`, plus a little noise.
Samples drum(double fromHz, double toHz, double seconds, float noiseLevel, uint32_t seed) {
    Noise source(seed);
    Samples out(frames(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.03);
        phase += tau * hz / rate;
        const float body = float(std::sin(phase)) * decay(t, seconds / 4.0);
        out[i] =
            (body + noiseLevel * source.next() * decay(t, 0.02)) * std::min(1.0f, float(i) / 20.0f);
    }
    fadeTail(out, seconds / 5.0);
    return out;
}

// A short bandpassed noise burst: a hand clap, a tick, a splinter.
Samples burst(double seconds, double centreHz, double q, double life, uint32_t seed) {
    Samples out = noise(frames(seconds), seed);
    for (size_t i = 0; i < out.size(); ++i) out[i] *= decay(double(i) / rate, life);
    filter(out, Biquad::make("bandpass", centreHz, q), false);
    return out;
}

// Scales to the given peak, then fades the very ends so nothing starts or stops on
// a step (loops skip the fades: their ends must stay joined).
void finish(Samples& samples, float peakLevel, bool loop) {
    float highest = 0.0f;
    for (float sample : samples) highest = std::max(highest, std::fabs(sample));
    if (highest > 0.0f) {
        for (float& sample : samples) sample *= peakLevel / highest;
    }
    if (loop) return;
    const size_t in = std::min(samples.size() / 2, frames(0.003));
    const size_t out = std::min(samples.size() / 2, frames(0.02));
    for (size_t i = 0; i < in; ++i) samples[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= float(i) / float(out);
}

// ---- Music ------------------------------------------------------------------------

// Desert loop: a drone on D, an oud-like plucked melody in the Hijaz mode and a
// frame-drum pattern, 16 beats at 100 beats a minute.
Samples desertMusic() {
    const double beat = 0.6;
    Samples out(frames(16 * beat));
    const double loopSeconds = double(out.size()) / rate;
    // Drone: D2 and A2, whole cycles over the loop, breathing twice per loop.
    const double droneHz = std::round(73.42 * loopSeconds) / loopSeconds;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const float swell = 0.75f + 0.25f * float(std::sin(tau * 2.0 * t / loopSeconds));
        out[i] = 0.18f * swell * harmonics(droneHz, t, {1.0f, 0.4f, 0.5f, 0.15f});
    }
    // Hijaz on D: D Eb F# G A Bb C D (semitones above D3).
    const int scale[] = {0, 1, 4, 5, 7, 8, 10, 12};
    // (beat, scale step) in half beats; -1 rests.
    const int melody[] = {4, 5, 4, 2, 1, 2, 0, -1, 4, 5, 7, 5, 4, 2,  4, -1,
                          5, 6, 7, 6, 5, 4, 2, 1,  2, 4, 2, 1, 0, -1, 0, -1};
    for (int note = 0; note < 32; ++note) {
        if (melody[note] < 0) continue;
        const double hz = 146.83 * std::pow(2.0, scale[melody[note]] / 12.0);
        const Samples string = pluck(hz, 1.2, 1000u + uint32_t(note), 0.55f);
        mixIn(out, string, frames(note * beat / 2.0), 0.35f, true);
    }
    // Frame drum: dum on 1, tek on the off-beats, a second dum before the bar ends.
    const Samples dum = drum(120.0, 70.0, 0.5, 0.1f, 7u);
    const Samples tek = burst(0.08, 2500.0, 1.2, 0.012, 11u);
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 4 * beat;
        mixIn(out, dum, frames(start), 0.8f, true);
        mixIn(out, dum, frames(start + 2.5 * beat), 0.6f, true);
        for (int half : {1, 3, 5, 7})
            mixIn(out, tek, frames(start + half * beat / 2.0), 0.9f, true);
    }
    finish(out, 0.7f, true);
    return out;
}

// Port loop: a bouncy bass, steel-drum chords and a kick with hi-hats, 16 beats at
// 120 beats a minute, in C major.
Samples portMusic() {
    const double beat = 0.5;
    Samples out(frames(16 * beat));
    const double bassLine[] = {65.41, 65.41, 98.0,  87.31, 55.0, 55.0, 82.41,  98.0,
                               87.31, 87.31, 65.41, 73.42, 98.0, 98.0, 123.47, 98.0};
    for (int step = 0; step < 16; ++step) {
        Samples note(frames(beat * 0.9));
        for (size_t i = 0; i < note.size(); ++i) {
            const double t = double(i) / rate;
            note[i] = harmonics(bassLine[step], t, {1.0f, 0.5f, 0.33f, 0.25f}) * decay(t, 0.25) *
                      std::min(1.0f, float(i) / 60.0f);
        }
        mixIn(out, note, frames(step * beat), 0.3f, true);
    }
    // Steel-drum chords on the off-beats: C, Am, F, G.
    const double chords[4][3] = {{523.25, 659.25, 783.99},
                                 {440.0, 523.25, 659.25},
                                 {349.23, 440.0, 523.25},
                                 {392.0, 493.88, 587.33}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int hit : {1, 3}) {
            for (double hz : chords[bar]) {
                Samples tone(frames(0.45));
                for (size_t i = 0; i < tone.size(); ++i) {
                    const double t = double(i) / rate;
                    tone[i] = (float(std::sin(tau * hz * t)) +
                               0.3f * float(std::sin(tau * hz * 2.01 * t))) *
                              decay(t, 0.12) * std::min(1.0f, float(i) / 30.0f);
                }
                mixIn(out, tone, frames((bar * 4 + hit) * beat), 0.12f, true);
            }
        }
    }
    const Samples kick = drum(150.0, 50.0, 0.35, 0.05f, 3u);
    const Samples hat = burst(0.05, 7000.0, 0.8, 0.008, 5u);
    for (int step = 0; step < 16; ++step) {
        mixIn(out, kick, frames(step * beat), step % 2 == 0 ? 0.8f : 0.5f, true);
        mixIn(out, hat, frames((step + 0.5) * beat), 0.5f, true);
    }
    finish(out, 0.7f, true);
    return out;
}

// Fanfare: a rising brass arpeggio to a held chord that dies away. It is played
// from the looping sources, so it ends in silence and repeats cleanly.
Samples fanfare() {
    Samples out(frames(3.6));
    struct Note {
        double start, length, hz;
    };
    const Note notes[] = {{0.0, 0.18, 392.0},  {0.18, 0.18, 523.25}, {0.36, 0.18, 659.25},
                          {0.54, 0.4, 783.99}, {0.98, 0.16, 659.25}, {1.14, 1.7, 783.99},
                          {1.14, 1.7, 523.25}, {1.14, 1.7, 1046.5}};
    for (const Note& note : notes) {
        Samples tone(frames(note.length + 0.4));
        for (size_t i = 0; i < tone.size(); ++i) {
            const double t = double(i) / rate;
            const float attack = std::min(1.0f, float(t / 0.03));
            const float release = t < note.length ? 1.0f : decay(t - note.length, 0.08);
            const float vibrato = float(std::sin(tau * 5.0 * t)) * 0.004f * float(std::min(1.0, t));
            tone[i] =
                attack * release *
                harmonics(note.hz * (1.0 + vibrato), t, {1.0f, 0.7f, 0.5f, 0.35f, 0.2f, 0.1f});
        }
        mixIn(out, tone, frames(note.start), 0.25f, false);
    }
    filter(out, Biquad::make("lowpass", 4000.0, 0.7), false);
    finish(out, 0.8f, false);
    return out;
}

// ---- Ambience loops ---------------------------------------------------------------

// Level-crossing bell: two bells struck in turn, twice a second.
Samples railwayBell() {
    Samples out(frames(2.0));
    const Samples high = bell(760.0, 1.6);
    const Samples low = bell(700.0, 1.6);
    for (int strike = 0; strike < 4; ++strike) {
        mixIn(out, strike % 2 == 0 ? high : low, frames(strike * 0.5), 1.0f, true);
    }
    finish(out, 0.7f, true);
    return out;
}

// Fire: a low roar of filtered noise with random crackles and pops.
Samples fire() {
    Samples out = noise(frames(4.0), 21u);
    filter(out, Biquad::make("lowpass", 400.0, 0.7), true);
    for (float& sample : out) sample *= 0.6f;
    Noise chance(22u);
    for (int crackle = 0; crackle < 140; ++crackle) {
        const size_t at = size_t(chance.between(0.0f, 1.0f) * float(out.size() - 1));
        const double centre = chance.between(900.0f, 4000.0f);
        const Samples pop =
            burst(0.04, centre, 2.0, chance.between(0.002f, 0.008f), 100u + uint32_t(crackle));
        mixIn(out, pop, at, chance.between(0.3f, 1.5f), true);
    }
    finish(out, 0.6f, true);
    return out;
}

// Nitrous on board: the hiss of gas under pressure, a bright band of noise with a
// slow swell so that the loop breathes instead of droning.
Samples nitrousHiss() {
    Samples out = noise(frames(2.0), 25u);
    filter(out, Biquad::make("bandpass", 5200.0, 0.9), true);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        // One whole swell cycle per second keeps the loop seamless.
        out[i] *= 0.75f + 0.25f * float(std::sin(tau * 1.0 * t));
    }
    finish(out, 0.5f, true);
    return out;
}

// ---- Engine -----------------------------------------------------------------------

// An engine at `firingHz`: the firing pulse as a harmonic series with a rough
// edge of noise. Frequencies are whole cycles over the loop; the noise is filtered
// round the loop. `metal` adds the rattle and ring of a steel deck.
Samples engineHum(double firingHz, double seconds, float roughness, float metal, uint32_t seed) {
    Samples out(frames(seconds));
    const double loopSeconds = double(out.size()) / rate;
    const double hz = std::round(firingHz * loopSeconds) / loopSeconds;
    const double lope = std::round(3.0 * loopSeconds) / loopSeconds;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const float wobble = 1.0f + 0.15f * float(std::sin(tau * lope * t));
        out[i] = wobble * harmonics(hz, t, {1.0f, 0.8f, 0.55f, 0.6f, 0.3f, 0.25f, 0.15f, 0.1f});
    }
    Samples rumble = noise(out.size(), seed);
    filter(rumble, Biquad::make("bandpass", hz * 4.0, 0.8), true);
    for (size_t i = 0; i < out.size(); ++i) out[i] += roughness * 6.0f * rumble[i];

    if (metal > 0.0f) {
        // Rattle: bright noise chopped at the firing rate; ring: plate modes.
        Samples rattle = noise(out.size(), seed + 1u);
        filter(rattle, Biquad::make("bandpass", 3200.0, 3.0), true);
        const double chop = std::round(hz / 2.0 * loopSeconds) / loopSeconds;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            const float gate = float(std::pow(0.5 + 0.5 * std::sin(tau * chop * t), 6.0));
            out[i] += metal * 10.0f * gate * rattle[i];
            for (double mode : {1187.0, 1873.0, 2641.0}) {
                const double modeHz = std::round(mode * loopSeconds) / loopSeconds;
                out[i] += metal * 0.12f * gate * float(std::sin(tau * modeHz * t));
            }
        }
    }
    filter(out, Biquad::make("lowpass", 2500.0 + 2500.0 * metal, 0.7), true);
    finish(out, 0.7f, true);
    return out;
}

// The note the car's engine plays, its pitch moved by the car's speed: a four-
// cylinder under load. Each firing is an exhaust pop ringing at the pipe's pitch;
// the cylinders fire a little unevenly and every pop is a little different, over
// the crank's low hum and a breath of combustion noise that rides on the pops.
Samples engineNote() {
    Samples out(frames(1.0));
    const double loopSeconds = double(out.size()) / rate;
    const int firings = 48;  // per loop: 48 Hz, about 1,450 rpm
    const double period = loopSeconds / firings;
    Noise chance(91u);
    const float cylinderStrength[] = {1.0f, 0.86f, 0.95f, 0.8f};
    Samples pop(frames(period * 2.5));
    Samples pulses(out.size());
    for (int firing = 0; firing < firings; ++firing) {
        const float strength = cylinderStrength[firing % 4] * chance.between(0.85f, 1.0f);
        const double pipeHz = 210.0 * chance.between(0.96f, 1.04f);
        for (size_t i = 0; i < pop.size(); ++i) {
            const double t = double(i) / rate;
            pop[i] = (float(std::sin(tau * pipeHz * t)) * decay(t, 0.005) +
                      0.6f * float(std::sin(tau * 105.0 * t)) * decay(t, 0.011)) *
                     std::min(1.0f, float(i) / 8.0f);
        }
        fadeTail(pop, period);
        const double jitter = chance.between(-0.0003f, 0.0003f);
        mixIn(pulses, pop, frames(std::max(0.0, firing * period + jitter)), strength, true);
    }
    // The crank turns once for every two firings.
    const double crankHz = std::round(firings / 2.0) / loopSeconds;
    Samples roughness = noise(out.size(), 92u);
    filter(roughness, Biquad::make("bandpass", 900.0, 0.9), true);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const float load = std::fabs(pulses[i]);
        out[i] = pulses[i] + 0.25f * harmonics(crankHz, t, {1.0f, 0.7f, 0.3f}) +
                 roughness[i] * (0.6f + 3.0f * load);
    }
    filter(out, Biquad::make("lowpass", 2200.0, 0.7), true);
    finish(out, 0.6f, true);
    return out;
}

// The start menu's loop: an easy-going pad of two chords, a plucked line over it and
// a soft kick with shakers, 16 beats at 110 beats a minute in A minor, kept calm so
// it does not tire while the player picks a level.
Samples menuMusic() {
    const double beat = 60.0 / 110.0;
    Samples out(frames(16 * beat));
    const double loopSeconds = double(out.size()) / rate;
    // Pad: A minor then F major, eight beats each, fading across the change.
    const double chords[2][3] = {{220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double place = t / loopSeconds * 2.0;
        const float mixToSecond = float(0.5 - 0.5 * std::cos(tau * place / 2.0));
        float pad = 0.0f;
        for (int chord = 0; chord < 2; ++chord) {
            const float weight = chord == 0 ? 1.0f - mixToSecond : mixToSecond;
            for (double hz : chords[chord]) {
                const double whole = std::round(hz * loopSeconds) / loopSeconds;
                pad += weight * harmonics(whole, t, {1.0f, 0.3f, 0.12f});
            }
        }
        out[i] = 0.09f * pad;
    }
    // A minor pentatonic line (half beats; -1 rests).
    const double line[] = {440.0,  -1, 523.25, 587.33, 659.25, -1, 587.33, 523.25,
                           440.0,  -1, 392.0,  440.0,  523.25, -1, 440.0,  -1,
                           349.23, -1, 440.0,  523.25, 587.33, -1, 523.25, 440.0,
                           392.0,  -1, 440.0,  -1,     329.63, -1, 392.0,  -1};
    for (int note = 0; note < 32; ++note) {
        if (line[note] < 0) continue;
        const Samples string = pluck(line[note], 0.9, 2000u + uint32_t(note), 0.5f);
        mixIn(out, string, frames(note * beat / 2.0), 0.3f, true);
    }
    const Samples kick = drum(110.0, 50.0, 0.4, 0.03f, 21u);
    const Samples shaker = burst(0.06, 6000.0, 0.9, 0.015, 23u);
    for (int step = 0; step < 16; ++step) {
        if (step % 2 == 0) mixIn(out, kick, frames(step * beat), 0.6f, true);
        mixIn(out, shaker, frames((step + 0.5) * beat), 0.35f, true);
    }
    finish(out, 0.8f, true);
    return out;
}

// ---- One-shots --------------------------------------------------------------------

// Coin: two quick bright bell tones, a fourth apart.
Samples coinChime() {
    Samples out(frames(0.45));
    for (auto [start, hz] : {std::pair{0.0, 987.77}, std::pair{0.07, 1318.51}}) {
        Samples tone(frames(0.45 - start));
        for (size_t i = 0; i < tone.size(); ++i) {
            const double t = double(i) / rate;
            tone[i] = harmonics(hz, t, {1.0f, 0.0f, 0.25f}) * decay(t, 0.09) *
                      std::min(1.0f, float(i) / 40.0f);
        }
        mixIn(out, tone, frames(start), 1.0f, false);
    }
    finish(out, 0.8f, false);
    return out;
}

// Checkpoint: a rising major arpeggio of soft bells, brighter than the coin and
// long enough to be heard over the engine.
Samples checkpointChime() {
    Samples out(frames(0.9));
    for (auto [start, hz] :
         {std::pair{0.0, 659.25}, std::pair{0.09, 830.61}, std::pair{0.18, 987.77}}) {
        Samples tone = bell(hz, 0.9 - start);
        mixIn(out, tone, frames(start), 0.8f, false);
    }
    fadeTail(out, 0.15);
    finish(out, 0.75f, false);
    return out;
}

// Magnet: a rising electric zap with a buzz on top.
Samples magnetZap() {
    Samples out(frames(0.45));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double hz = 220.0 + 1400.0 * t;
        phase += tau * hz / rate;
        const float buzz = std::sin(phase) > 0.0 ? 1.0f : -1.0f;
        out[i] = (0.6f * float(std::sin(phase)) + 0.25f * buzz) * decay(t, 0.2) *
                 std::min(1.0f, float(i) / 60.0f);
    }
    filter(out, Biquad::make("lowpass", 3500.0, 0.7), false);
    fadeTail(out, 0.08);
    finish(out, 0.7f, false);
    return out;
}

Samples click() {
    Samples out = burst(0.05, 3000.0, 1.5, 0.004, 31u);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        out[i] += 0.3f * float(std::sin(tau * 1800.0 * t)) * decay(t, 0.006);
    }
    finish(out, 0.7f, false);
    return out;
}

// Applause: a crowd of hand claps that swells and thins out.
Samples claps() {
    Samples out(frames(3.2));
    Noise chance(41u);
    for (int clap = 0; clap < 420; ++clap) {
        // More claps early: the square of a uniform number leans towards 0.
        const float position = std::pow(chance.between(0.0f, 1.0f), 1.6f);
        const size_t at = size_t(position * float(out.size() - frames(0.06)));
        const Samples hand = burst(0.05, chance.between(900.0f, 2200.0f), 1.4,
                                   chance.between(0.006f, 0.014f), 200u + uint32_t(clap));
        mixIn(out, hand, at, chance.between(0.4f, 1.0f), false);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        out[i] *= std::min(1.0f, float(t / 0.15)) * (t > 2.2 ? decay(t - 2.2, 0.3) : 1.0f);
    }
    finish(out, 0.8f, false);
    return out;
}

// An impact: a falling thump and a burst of low noise; harder hits last longer,
// reach lower and, at their worst, add a metal clank.
Samples thud(double seconds, double fromHz, float crunch, float clank, uint32_t seed) {
    Samples out = drum(fromHz, 38.0, seconds, 0.0f, seed);
    Samples debris = noise(out.size(), seed + 1u);
    for (size_t i = 0; i < debris.size(); ++i) debris[i] *= decay(double(i) / rate, seconds / 6.0);
    filter(debris, Biquad::make("lowpass", 900.0, 0.7), false);
    for (size_t i = 0; i < out.size(); ++i) out[i] += crunch * 3.0f * debris[i];
    if (clank > 0.0f) mixIn(out, bell(330.0, seconds), frames(0.01), clank, false);
    finish(out, 0.9f, false);
    return out;
}

// Explosion: a noise blast whose brightness falls away, over a deep boom.
Samples explosion() {
    Samples out(frames(2.2));
    Samples blast = noise(out.size(), 51u);
    Biquad low = Biquad::make("lowpass", 3000.0, 0.7);
    for (size_t i = 0; i < blast.size(); ++i) {
        const double t = double(i) / rate;
        if (i % 64 == 0) {
            // Re-tune the filter as it goes, keeping its state: the blast darkens.
            Biquad next = Biquad::make("lowpass", 150.0 + 2850.0 * std::exp(-t / 0.25), 0.7);
            next.x1 = low.x1, next.x2 = low.x2, next.y1 = low.y1, next.y2 = low.y2;
            low = next;
        }
        blast[i] = low.run(blast[i]) * decay(t, 0.5) * std::min(1.0f, float(i) / 30.0f);
    }
    const Samples boom = drum(90.0, 28.0, 2.0, 0.0f, 52u);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = 1.6f * blast[i] + (i < boom.size() ? 0.9f * boom[i] : 0.0f);
    finish(out, 0.95f, false);
    return out;
}

// Wooden crate breaking: sharp cracks ringing at wood's hollow pitches, then splinters.
Samples crateBreak() {
    Samples out(frames(0.7));
    Noise chance(61u);
    const double cracks[] = {0.0, 0.025, 0.06, 0.11};
    for (int i = 0; i < 4; ++i) {
        const Samples crack =
            burst(0.2, chance.between(350.0f, 900.0f), 6.0, 0.03, 300u + uint32_t(i));
        mixIn(out, crack, frames(cracks[i]), 1.0f - 0.15f * float(i), false);
    }
    for (int splinter = 0; splinter < 25; ++splinter) {
        const Samples bit =
            burst(0.03, chance.between(1500.0f, 4500.0f), 3.0, 0.004, 400u + uint32_t(splinter));
        mixIn(out, bit, frames(chance.between(0.05f, 0.5f)), chance.between(0.1f, 0.4f), false);
    }
    finish(out, 0.9f, false);
    return out;
}

struct GameSound {
    const char* name;
    std::function<Samples()> make;
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/audio";
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    const GameSound sounds[] = {
        {"BG_MUSIC", desertMusic},
        {"PortAreaMusic", portMusic},
        {"GameWin", fanfare},
        {"Railway", railwayBell},
        {"FireLoop", fire},
        {"CarIdle", [] { return engineHum(28.0, 2.0, 0.02f, 0.0f, 71u); }},
        {"CarRun", [] { return engineHum(55.0, 2.0, 0.04f, 0.0f, 72u); }},
        {"CarRunOnMetal", [] { return engineHum(55.0, 2.0, 0.04f, 0.5f, 73u); }},
        {"EngineNote", engineNote},
        {"MenuMusic", menuMusic},
        {"CoinPickup", coinChime},
        {"CheckPoint", checkpointChime},
        {"Click", click},
        {"Claps", claps},
        {"carHit", [] { return thud(0.3, 110.0, 0.3f, 0.0f, 81u); }},
        {"carHitMedium", [] { return thud(0.5, 130.0, 0.5f, 0.0f, 82u); }},
        {"carHitFinal", [] { return thud(0.9, 150.0, 0.8f, 0.5f, 83u); }},
        {"BombExplode", explosion},
        {"CrateBreak", crateBreak},
        {"NitrousPickup", nitrousHiss},
        {"MagnetPickup", magnetZap},
    };
    int failures = 0;
    for (const GameSound& sound : sounds) {
        const Samples samples = sound.make();
        const auto path = folder / (std::string(sound.name) + ".wav");
        const std::string problem = engine::writeWav16(path, samples, rate, 1);
        if (!problem.empty()) {
            std::fprintf(stderr, "synth_sounds: %s: %s\n", path.c_str(), problem.c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %6.2f s\n", sound.name, double(samples.size()) / rate);
    }
    return failures == 0 ? 0 : 1;
}
