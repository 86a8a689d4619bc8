// sfxgen: synthesises every sound clip of the game (effects, meows and the two
// ambient beds) and writes them as 16-bit mono PCM WAV files. Every random
// source is seeded, so running it twice gives byte-identical files.
//
// Usage: sfxgen OUTPUT_DIR

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr int kEffectRate = 44100;
constexpr int kAmbientRate = 22050;
constexpr double kEffectPeakDb = -3.0;
constexpr double kAmbientPeakDb = -21.0;

using Buffer = std::vector<double>;
using Curve = std::function<double(double)>;

// SplitMix64: tiny, fast and identical on every platform, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed) {}

    // Returns the next raw 64-bit value.
    std::uint64_t Next()
    {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Returns a value in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    // Returns a value in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

    // Returns a value in [-1, 1).
    double Bipolar() { return 2.0 * Uniform() - 1.0; }

private:
    std::uint64_t state;
};

// Second-order filter (RBJ cookbook designs), transposed direct form II so
// coefficients can be changed while running.
class Biquad {
public:
    // Sets a resonant low-pass response.
    void LowPass(double rate, double freq, double q)
    {
        const auto [cosW, alpha] = Prepare(rate, freq, q);
        Set((1 - cosW) / 2, 1 - cosW, (1 - cosW) / 2, 1 + alpha, -2 * cosW, 1 - alpha);
    }

    // Sets a resonant high-pass response.
    void HighPass(double rate, double freq, double q)
    {
        const auto [cosW, alpha] = Prepare(rate, freq, q);
        Set((1 + cosW) / 2, -(1 + cosW), (1 + cosW) / 2, 1 + alpha, -2 * cosW, 1 - alpha);
    }

    // Sets a band-pass response with unity gain at the centre.
    void BandPass(double rate, double freq, double q)
    {
        const auto [cosW, alpha] = Prepare(rate, freq, q);
        Set(alpha, 0, -alpha, 1 + alpha, -2 * cosW, 1 - alpha);
    }

    // Filters one sample.
    double Process(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

private:
    static std::pair<double, double> Prepare(double rate, double freq, double q)
    {
        const double f = std::clamp(freq, 10.0, 0.45 * rate);
        const double w = kTwoPi * f / rate;
        return {std::cos(w), std::sin(w) / (2.0 * q)};
    }

    void Set(double nb0, double nb1, double nb2, double na0, double na1, double na2)
    {
        b0 = nb0 / na0;
        b1 = nb1 / na0;
        b2 = nb2 / na0;
        a1 = na1 / na0;
        a2 = na2 / na0;
    }

    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
};

// Pink (1/f) noise from white noise, Kellet's economy filter.
class PinkNoise {
public:
    // Shapes one white sample into pink.
    double Next(double white)
    {
        p0 = 0.99765 * p0 + white * 0.0990460;
        p1 = 0.96300 * p1 + white * 0.2965164;
        p2 = 0.57000 * p2 + white * 1.0526913;
        return (p0 + p1 + p2 + white * 0.1848) * 0.25;
    }

private:
    double p0 = 0, p1 = 0, p2 = 0;
};

// Smooth random curve: random knots every `period` seconds, cosine-interpolated.
class ValueNoise {
public:
    ValueNoise(std::uint64_t seed, double length, double knotPeriod) : period(knotPeriod)
    {
        Rng rng(seed);
        const auto count = static_cast<std::size_t>(length / period) + 3;
        knots.resize(count);
        for (double& k : knots) k = rng.Uniform();
    }

    // Returns the curve's value in [0, 1] at time t.
    double At(double t) const
    {
        const double x = std::max(0.0, t) / period;
        const auto i = std::min(static_cast<std::size_t>(x), knots.size() - 2);
        const double frac = std::min(1.0, x - static_cast<double>(i));
        const double s = 0.5 - 0.5 * std::cos(kPi * frac);
        return knots[i] + (knots[i + 1] - knots[i]) * s;
    }

private:
    double period;
    std::vector<double> knots;
};

// A value that moves smoothly through (time, value) points and holds at both ends.
class Contour {
public:
    Contour(std::initializer_list<std::pair<double, double>> list) : points(list) {}

    // Returns the interpolated value at time t.
    double At(double t) const
    {
        if (t <= points.front().first) return points.front().second;
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (t < points[i].first) {
                const auto [t0, v0] = points[i - 1];
                const auto [t1, v1] = points[i];
                const double u = (t - t0) / (t1 - t0);
                return v0 + (v1 - v0) * u * u * (3 - 2 * u);
            }
        }
        return points.back().second;
    }

private:
    std::vector<std::pair<double, double>> points;
};

double SmoothStep(double x)
{
    const double u = std::clamp(x, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// Rises smoothly over `attack` seconds, then decays with time constant `decay`.
double AttackDecay(double t, double attack, double decay)
{
    if (t < 0) return 0;
    if (t < attack) return SmoothStep(t / attack);
    return std::exp(-(t - attack) / decay);
}

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

Buffer MakeBuffer(int rate, double seconds) { return Buffer(static_cast<std::size_t>(seconds * rate), 0.0); }

// Adds a sine whose frequency and amplitude follow curves of local time.
void AddSine(Buffer& out, int rate, double start, double length, const Curve& freq, const Curve& amp)
{
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate);
    const auto count = static_cast<std::size_t>(length * rate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[first + i] += amp(t) * std::sin(phase);
        phase += kTwoPi * freq(t) / rate;
        if (phase > kTwoPi) phase -= kTwoPi;
    }
}

// One vibrating mode of a struck object: frequency ratio, level and decay time.
struct Mode {
    double ratio;
    double gain;
    double decay;
};

// Adds a struck body made of decaying modes; the pitch sags slightly on impact.
void AddModes(Buffer& out, int rate, double start, double freq, std::span<const Mode> modes, double gain,
              double attack, double pitchDrop = 0.0, double dropTime = 0.01)
{
    for (const Mode& m : modes) {
        const double f = freq * m.ratio;
        if (f > 0.45 * rate) continue;
        AddSine(
            out, rate, start, attack + m.decay * 8,
            [=](double t) { return f * (1 + pitchDrop * std::exp(-t / dropTime)); },
            [=](double t) { return gain * m.gain * AttackDecay(t, attack, m.decay); });
    }
}

// Adds a short burst of band-passed noise (clicks, crunches, fur).
void AddNoiseBurst(Buffer& out, int rate, Rng& rng, double start, double centre, double q, double gain,
                   double attack, double decay)
{
    Biquad band;
    band.BandPass(rate, centre, q);
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>((attack + decay * 8) * rate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[first + i] += gain * AttackDecay(t, attack, decay) * band.Process(rng.Bipolar());
    }
}

// Adds a noise swell whose band sweeps between two centres ("whoosh").
void AddSweep(Buffer& out, int rate, Rng& rng, double start, double length, double fromHz, double toHz,
              double q, double gain)
{
    Biquad band;
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(length * rate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(count);
        if (i % 32 == 0) band.BandPass(rate, fromHz * std::pow(toHz / fromHz, u), q);
        const double env = std::pow(std::sin(kPi * u), 2.0) * (1 - 0.4 * u);
        out[first + i] += gain * env * band.Process(rng.Bipolar());
    }
}

// Adds a wooden "tock": a bar's stiff partials plus a short knock of noise.
void AddWoodTock(Buffer& out, int rate, Rng& rng, double start, double freq, double gain, double body)
{
    const Mode modes[] = {
        {1.0, 1.0, 0.040 * body}, {1.58, 0.22, 0.020 * body}, {2.76, 0.35, 0.012 * body}, {5.40, 0.10, 0.005 * body}};
    AddModes(out, rate, start, freq, modes, gain, 0.0008, 0.04, 0.006);
    AddNoiseBurst(out, rate, rng, start, freq * 3.2, 1.4, gain * 0.5, 0.0004, 0.0025);
}

// Adds one coin: a small metal disc's inharmonic modes, with a slightly detuned twin for shimmer.
void AddCoin(Buffer& out, int rate, Rng& rng, double start, double freq, double gain)
{
    const Mode modes[] = {{1.0, 1.0, 0.30}, {1.47, 0.55, 0.22}, {2.09, 0.45, 0.15}, {2.56, 0.25, 0.10},
                          {3.43, 0.14, 0.06}};
    AddModes(out, rate, start, freq, modes, gain * 0.7, 0.0012);
    AddModes(out, rate, start, freq * 1.0021, modes, gain * 0.3, 0.0012);
    AddNoiseBurst(out, rate, rng, start, 5500, 1.5, gain * 0.35, 0.0005, 0.002);
}

// Adds a sweet, mostly harmonic chime (a soft glockenspiel).
void AddChime(Buffer& out, int rate, double start, double freq, double gain, double decay)
{
    const Mode modes[] = {
        {1.0, 1.0, decay}, {2.0, 0.30, decay * 0.5}, {3.0, 0.10, decay * 0.3}, {4.17, 0.08, decay * 0.12}};
    AddModes(out, rate, start, freq, modes, gain, 0.002);
}

// Adds a soft FM note (electric-piano like): bright on the attack, mellow as it rings.
void AddFmNote(Buffer& out, int rate, double start, double freq, double gain, double decay, double brightness)
{
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>((decay * 7 + 0.01) * rate);
    double carrier = 0;
    double modulator = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double index = 0.25 + brightness * std::exp(-t / 0.07);
        const double env = AttackDecay(t, 0.004, decay);
        out[first + i] += gain * env * std::sin(carrier + index * std::sin(modulator));
        carrier = std::fmod(carrier + kTwoPi * freq / rate, kTwoPi);
        modulator = std::fmod(modulator + kTwoPi * freq / rate, kTwoPi);
    }
}

// Adds a bubble: a sine whose pitch rises as the bubble shrinks (Minnaert resonance).
void AddBubble(Buffer& out, int rate, double start, double freq, double rise, double decay, double gain)
{
    AddSine(
        out, rate, start, decay * 7, [=](double t) { return freq * (1 + rise * t); },
        [=](double t) { return gain * AttackDecay(t, 0.0015, decay); });
    AddSine(
        out, rate, start, decay * 4, [=](double t) { return 2 * freq * (1 + rise * t); },
        [=](double t) { return 0.12 * gain * AttackDecay(t, 0.0015, decay * 0.5); });
}

// Mixes in a small mono room (Schroeder: four combs into two all-passes).
void AddRoom(Buffer& buf, int rate, double wet, double size = 1.0)
{
    const double scale = rate / 44100.0 * size;
    const int combDelays[] = {1116, 1188, 1277, 1356};
    const int passDelays[] = {556, 441};
    Buffer wetSignal(buf.size(), 0.0);
    for (int d : combDelays) {
        const auto delay = static_cast<std::size_t>(d * scale);
        Buffer line(delay, 0.0);
        double damp = 0;
        std::size_t pos = 0;
        for (std::size_t i = 0; i < buf.size(); ++i) {
            const double y = line[pos];
            damp = y * 0.7 + damp * 0.3;
            line[pos] = buf[i] + damp * 0.74;
            pos = (pos + 1) % delay;
            wetSignal[i] += y * 0.25;
        }
    }
    for (int d : passDelays) {
        const auto delay = static_cast<std::size_t>(d * scale);
        Buffer line(delay, 0.0);
        std::size_t pos = 0;
        for (double& s : wetSignal) {
            const double stored = line[pos];
            line[pos] = s + stored * 0.5;
            s = stored - s * 0.5;
            pos = (pos + 1) % delay;
        }
    }
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += wet * wetSignal[i];
}

// Filters a whole buffer through one biquad.
void Filter(Buffer& buf, Biquad filter)
{
    for (double& s : buf) s = filter.Process(s);
}

// Scales a buffer so its RMS is `target`.
void SetRms(Buffer& buf, double target)
{
    double sum = 0;
    for (double s : buf) sum += s * s;
    const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, buf.size())));
    if (rms <= 0) return;
    for (double& s : buf) s *= target / rms;
}

// Scales a buffer so its peak is `target`.
void SetPeak(Buffer& buf, double target)
{
    double peak = 0;
    for (double s : buf) peak = std::max(peak, std::abs(s));
    if (peak <= 0) return;
    for (double& s : buf) s *= target / peak;
}

// Evens out loudness: levels above `threshold` (in RMS-like envelope units) are reduced by `ratio`.
void Compress(Buffer& buf, int rate, double threshold, double ratio)
{
    const double attack = std::exp(-1.0 / (0.01 * rate));
    const double release = std::exp(-1.0 / (0.4 * rate));
    double env = 0;
    for (double& s : buf) {
        const double level = std::abs(s);
        env = level > env ? attack * env + (1 - attack) * level : release * env + (1 - release) * level;
        if (env > threshold) s *= std::pow(threshold / env, 1 - 1 / ratio);
    }
}

// Rounds off rare noise peaks: linear up to `knee` times the RMS, then bending smoothly
// towards `ceiling` times the RMS, so the bed's level is not set by a few stray samples.
void SoftLimit(Buffer& buf, double knee, double ceiling)
{
    double sum = 0;
    for (double s : buf) sum += s * s;
    const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, buf.size())));
    const double k = knee * rms;
    const double room = (ceiling - knee) * rms;
    for (double& s : buf) {
        const double level = std::abs(s);
        if (level > k) s = std::copysign(k + room * std::tanh((level - k) / room), s);
    }
}

void MixInto(Buffer& out, const Buffer& in)
{
    for (std::size_t i = 0; i < out.size() && i < in.size(); ++i) out[i] += in[i];
}

// Removes DC and rumble, fades both ends so nothing clicks, and sets the peak level.
void Finish(Buffer& buf, int rate, double peakDb, double fadeIn, double fadeOut)
{
    Biquad dc;
    dc.HighPass(rate, 25, 0.707);
    Filter(buf, dc);
    const double n = static_cast<double>(buf.size());
    for (std::size_t i = 0; i < buf.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double left = (n - 1 - static_cast<double>(i)) / rate;
        buf[i] *= SmoothStep(t / fadeIn) * SmoothStep(left / fadeOut);
    }
    SetPeak(buf, DbToGain(peakDb));
}

// ---------------------------------------------------------------------------
// Effects
// ---------------------------------------------------------------------------

// Buttons: one short, dry wooden knock.
Buffer MakeUiClick()
{
    Rng rng(101);
    Buffer b = MakeBuffer(kEffectRate, 0.18);
    AddWoodTock(b, kEffectRate, rng, 0.002, 980, 1.0, 1.0);
    AddRoom(b, kEffectRate, 0.04, 0.5);
    return b;
}

// A cat bought: a soft thud into a woody knock, with a little bounce.
Buffer MakeDrop()
{
    Rng rng(102);
    Buffer b = MakeBuffer(kEffectRate, 0.36);
    AddSine(
        b, kEffectRate, 0.002, 0.2, [](double t) { return 110 + 70 * std::exp(-t / 0.02); },
        [](double t) { return 0.8 * AttackDecay(t, 0.003, 0.04); });
    AddWoodTock(b, kEffectRate, rng, 0.004, 430, 0.9, 1.6);
    AddWoodTock(b, kEffectRate, rng, 0.095, 470, 0.28, 1.2);
    AddNoiseBurst(b, kEffectRate, rng, 0.002, 700, 0.8, 0.25, 0.002, 0.01);
    AddRoom(b, kEffectRate, 0.07, 0.6);
    return b;
}

// The main screen's paw: a soft, falling "boop" with a brush of fur.
Buffer MakeCatHand()
{
    Rng rng(103);
    Buffer b = MakeBuffer(kEffectRate, 0.3);
    const Curve pitch = [](double t) { return 390 + 260 * std::exp(-t / 0.04); };
    AddSine(b, kEffectRate, 0.0, 0.28, pitch, [](double t) { return AttackDecay(t, 0.007, 0.06); });
    AddSine(
        b, kEffectRate, 0.0, 0.2, [&](double t) { return 2 * pitch(t); },
        [](double t) { return 0.18 * AttackDecay(t, 0.007, 0.03); });
    AddNoiseBurst(b, kEffectRate, rng, 0.0, 900, 0.7, 0.3, 0.004, 0.008);
    AddRoom(b, kEffectRate, 0.06, 0.6);
    return b;
}

// A mouse popping out of its burrow: a soft puff of earth, then two quick high squeaks.
Buffer MakeMouseSqueak()
{
    Rng rng(117);
    Buffer b = MakeBuffer(kEffectRate, 0.4);
    AddNoiseBurst(b, kEffectRate, rng, 0.0, 700, 0.8, 0.35, 0.003, 0.03);
    for (int i = 0; i < 2; ++i) {
        const double start = 0.05 + i * 0.11;
        const double base = i == 0 ? 2300 : 2600;
        const Curve pitch = [base](double t) { return base + 900 * std::sin(std::min(t / 0.07, 1.0) * 3.14159265); };
        AddSine(b, kEffectRate, start, 0.08, pitch, [](double t) { return 0.8 * AttackDecay(t, 0.006, 0.025); });
        AddSine(
            b, kEffectRate, start, 0.08, [pitch](double t) { return 2 * pitch(t); },
            [](double t) { return 0.1 * AttackDecay(t, 0.006, 0.015); });
    }
    AddRoom(b, kEffectRate, 0.06, 0.5);
    return b;
}

// An egg opening: a tiny shell crack, then a round bubble pop and a small follow-up bubble.
Buffer MakeEggPop()
{
    Rng rng(104);
    Buffer b = MakeBuffer(kEffectRate, 0.42);
    AddNoiseBurst(b, kEffectRate, rng, 0.000, 3600, 2.0, 0.35, 0.0004, 0.0025);
    AddNoiseBurst(b, kEffectRate, rng, 0.022, 4300, 2.0, 0.25, 0.0004, 0.002);
    AddNoiseBurst(b, kEffectRate, rng, 0.040, 3200, 2.0, 0.2, 0.0004, 0.002);
    AddBubble(b, kEffectRate, 0.055, 420, 25, 0.04, 1.0);
    AddNoiseBurst(b, kEffectRate, rng, 0.055, 1200, 0.8, 0.4, 0.0005, 0.004);
    AddBubble(b, kEffectRate, 0.13, 820, 20, 0.03, 0.45);
    AddRoom(b, kEffectRate, 0.08, 0.6);
    return b;
}

// Two cats merging: a sugary crunch of noise grains, a soft squish, then a sweet two-note chime.
Buffer MakeMergeCrunch()
{
    Rng rng(105);
    Buffer b = MakeBuffer(kEffectRate, 1.0);
    for (int i = 0; i < 14; ++i) {
        const double t = 0.09 * i / 14.0 + rng.Range(0, 0.006);
        const double level = 0.55 * (1 - 0.5 * i / 14.0) * rng.Range(0.6, 1.0);
        AddNoiseBurst(b, kEffectRate, rng, t, rng.Range(1300, 4800), rng.Range(2.5, 6), level, 0.0005,
                      rng.Range(0.002, 0.005));
    }
    AddSine(
        b, kEffectRate, 0.0, 0.2, [](double t) { return 95 + 110 * std::exp(-t / 0.025); },
        [](double t) { return 0.5 * AttackDecay(t, 0.003, 0.04); });
    AddChime(b, kEffectRate, 0.035, 1046.5, 0.45, 0.25);
    AddChime(b, kEffectRate, 0.075, 1568.0, 0.40, 0.28);
    AddFmNote(b, kEffectRate, 0.075, 784.0, 0.18, 0.25, 1.2);
    AddRoom(b, kEffectRate, 0.18);
    return b;
}

// Gold collected: four bright coins clinking together, softened by a gentle low-pass.
Buffer MakeHarvest()
{
    Rng rng(106);
    Buffer b = MakeBuffer(kEffectRate, 0.9);
    const double times[] = {0.0, 0.055, 0.12, 0.2};
    const double pitches[] = {2600, 3150, 2850, 3450};
    const double levels[] = {1.0, 0.8, 0.7, 0.55};
    for (int i = 0; i < 4; ++i) AddCoin(b, kEffectRate, rng, times[i] + 0.002, pitches[i], levels[i]);
    Biquad soft;
    soft.LowPass(kEffectRate, 8000, 0.6);
    Filter(b, soft);
    AddRoom(b, kEffectRate, 0.12, 0.8);
    return b;
}

// Gold bonus: a rising sparkle, then a pour of coins that thickens and thins out.
Buffer MakeBonusGold()
{
    Rng rng(107);
    Buffer b = MakeBuffer(kEffectRate, 2.2);
    const double sparkle[] = {1568.0, 1760.0, 2093.0, 2349.3, 2637.0, 3136.0, 3520.0, 4186.0};
    for (int i = 0; i < 8; ++i) AddChime(b, kEffectRate, 0.03 * i, sparkle[i], 0.18, 0.25);
    for (int i = 0; i < 34; ++i) {
        const double u = rng.Uniform();
        const double t = 0.08 + 1.35 * (1 - std::sqrt(1 - u));
        AddCoin(b, kEffectRate, rng, t, rng.Range(2300, 3700), rng.Range(0.25, 0.7));
    }
    AddChime(b, kEffectRate, 1.45, 2093.0, 0.35, 0.4);
    AddCoin(b, kEffectRate, rng, 1.45, 3000, 0.6);
    Biquad soft;
    soft.LowPass(kEffectRate, 8500, 0.6);
    Filter(b, soft);
    AddRoom(b, kEffectRate, 0.15);
    return b;
}

// A new cat revealed: a rising airy swell, a cascade of chimes climbing a pentatonic scale,
// and a warm glowing chord left to ring.
Buffer MakeUnlockShimmer()
{
    Rng rng(108);
    Buffer b = MakeBuffer(kEffectRate, 2.5);
    AddSweep(b, kEffectRate, rng, 0.0, 1.3, 500, 6000, 2.0, 0.35);
    const double scale[] = {880.0,  987.8,  1174.7, 1318.5, 1568.0, 1760.0, 1975.5, 2349.3,
                            2637.0, 3136.0, 3520.0, 3951.1, 4698.6, 5274.0};
    for (int i = 0; i < 14; ++i) {
        const double t = 0.05 + 0.055 * i + rng.Range(-0.008, 0.008);
        AddChime(b, kEffectRate, t, scale[i], 0.16, 0.5 * std::pow(880.0 / scale[i], 0.5));
    }
    const double chord[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (double f : chord) {
        for (double detune : {-1.5, 1.5}) {
            AddSine(
                b, kEffectRate, 0.8, 1.7, [=](double) { return f + detune; },
                [](double t) { return 0.09 * AttackDecay(t, 0.15, 0.45) * (1 + 0.25 * std::sin(kTwoPi * 6 * t)); });
        }
    }
    AddRoom(b, kEffectRate, 0.3, 1.2);
    return b;
}

// Level up: three rising notes (C, E, G), the last one left to ring with a sparkle on top.
Buffer MakeLevelUp()
{
    Buffer b = MakeBuffer(kEffectRate, 1.4);
    const double notes[] = {523.25, 659.26, 783.99};
    for (int i = 0; i < 3; ++i) {
        const double t = 0.005 + 0.12 * i;
        const double decay = i == 2 ? 0.3 : 0.16;
        AddFmNote(b, kEffectRate, t, notes[i], 0.5, decay, 1.8);
        AddChime(b, kEffectRate, t, notes[i] * 2, 0.18, decay * 0.8);
    }
    AddChime(b, kEffectRate, 0.245, 3136.0, 0.08, 0.3);
    AddRoom(b, kEffectRate, 0.2);
    return b;
}

// A new cat level: a quick run up the scale that lands on a full chord, with sparkles after.
Buffer MakeFirstMerge()
{
    Rng rng(109);
    Buffer b = MakeBuffer(kEffectRate, 2.1);
    AddSweep(b, kEffectRate, rng, 0.0, 0.45, 600, 4000, 1.5, 0.12);
    const double run[] = {523.25, 587.33, 659.26, 783.99, 880.0, 1046.5, 1318.5};
    for (int i = 0; i < 7; ++i) AddFmNote(b, kEffectRate, 0.005 + 0.05 * i, run[i], 0.32, 0.12, 1.5);
    const double chord[] = {523.25, 1046.5, 1318.5, 1568.0};
    for (int i = 0; i < 4; ++i) {
        AddFmNote(b, kEffectRate, 0.36 + 0.015 * i, chord[i], 0.3, 0.6, 1.4);
        AddChime(b, kEffectRate, 0.36 + 0.015 * i, chord[i] * 2, 0.08, 0.5);
    }
    const double sparkle[] = {2093.0, 2349.3, 2637.0, 3136.0, 3520.0, 4186.0};
    for (int i = 0; i < 10; ++i) {
        const double t = 0.42 + 0.08 * i + rng.Range(0, 0.03);
        AddChime(b, kEffectRate, t, sparkle[static_cast<std::size_t>(rng.Uniform() * 6)], 0.12 * (1 - 0.07 * i),
                 0.25);
    }
    AddRoom(b, kEffectRate, 0.25);
    return b;
}

// ---------------------------------------------------------------------------
// Meows: formant synthesis of a small cat's voice
// ---------------------------------------------------------------------------

// Three resonances of the cat's mouth for one vowel: centre, bandwidth, level.
struct Vowel {
    double freq[3];
    double width[3];
    double gain[3];
};

// 0 "m" (closed, nasal), 1 "ee", 2 "a", 3 "ow", 4 "u" (closing).
constexpr Vowel kVowels[] = {
    {{380, 1300, 2700}, {120, 250, 350}, {1.0, 0.06, 0.03}},
    {{520, 2450, 3400}, {110, 180, 260}, {0.8, 0.65, 0.35}},
    {{1000, 1750, 3000}, {130, 180, 260}, {1.0, 0.7, 0.3}},
    {{720, 1150, 2800}, {120, 170, 280}, {1.0, 0.45, 0.15}},
    {{450, 900, 2600}, {110, 160, 300}, {1.0, 0.22, 0.07}},
};

// The shape of one meow: pitch, loudness, vowel position (0..4) and rolled-"r" depth over time.
struct MeowShape {
    double length;
    Contour pitch;
    Contour loudness;
    Contour vowel;
    Contour trill;
    double trillRate;
    double breath;
    double roughness;
    std::uint64_t seed;
};

Vowel VowelAt(double position)
{
    const double p = std::clamp(position, 0.0, 4.0);
    const auto i = std::min<std::size_t>(static_cast<std::size_t>(p), 3);
    const double u = p - static_cast<double>(i);
    Vowel v{};
    for (int k = 0; k < 3; ++k) {
        v.freq[k] = kVowels[i].freq[k] + (kVowels[i + 1].freq[k] - kVowels[i].freq[k]) * u;
        v.width[k] = kVowels[i].width[k] + (kVowels[i + 1].width[k] - kVowels[i].width[k]) * u;
        v.gain[k] = kVowels[i].gain[k] + (kVowels[i + 1].gain[k] - kVowels[i].gain[k]) * u;
    }
    return v;
}

// Voices a meow: a band-limited glottal source (harmonics falling off like a soft sawtooth,
// plus breath noise) with vibrato and jitter, through three parallel formant filters.
Buffer SynthMeow(const MeowShape& shape)
{
    constexpr int rate = kEffectRate;
    Rng rng(shape.seed);
    ValueNoise jitter(shape.seed + 1, shape.length + 1, 0.03);
    Buffer b = MakeBuffer(rate, shape.length + 0.12);
    Biquad formants[3];
    Vowel vowel = VowelAt(0);
    double phase = 0;
    const auto count = static_cast<std::size_t>(shape.length * rate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 32 == 0) {
            vowel = VowelAt(shape.vowel.At(t));
            for (int k = 0; k < 3; ++k) formants[k].BandPass(rate, vowel.freq[k], vowel.freq[k] / vowel.width[k]);
        }
        const double wobble = 0.012 * std::sin(kTwoPi * 5.5 * t) + shape.roughness * (jitter.At(t) - 0.5);
        const double f0 = shape.pitch.At(t) * (1 + wobble);
        const double c = std::cos(phase);
        double sPrev = 0;
        double s = std::sin(phase);
        double source = 0;
        const int harmonics = static_cast<int>(9000.0 / f0);
        for (int k = 1; k <= harmonics; ++k) {
            source += s / std::pow(static_cast<double>(k), 1.1);
            const double sNext = 2 * c * s - sPrev;
            sPrev = s;
            s = sNext;
        }
        phase = std::fmod(phase + kTwoPi * f0 / rate, kTwoPi);
        const double depth = shape.trill.At(t);
        const double trill = 1 - depth * (0.5 + 0.5 * std::cos(kTwoPi * shape.trillRate * t));
        const double loud = shape.loudness.At(t);
        const double excitation = loud * (trill * source * 0.3 + shape.breath * rng.Bipolar());
        double y = 0;
        for (int k = 0; k < 3; ++k) y += vowel.gain[k] * formants[k].Process(excitation);
        b[i] = y;
    }
    Biquad lowCut;
    lowCut.HighPass(rate, 160, 0.707);
    Filter(b, lowCut);
    AddRoom(b, rate, 0.05, 0.7);
    return b;
}

// "mrrp": a short rolled trill with a rising pitch, ending with the mouth closing.
Buffer MakeMeowMrrp()
{
    return SynthMeow({0.38,
                      {{0, 470}, {0.1, 540}, {0.25, 670}, {0.33, 720}, {0.38, 660}},
                      {{0, 0}, {0.03, 0.6}, {0.08, 0.9}, {0.29, 1.0}, {0.34, 0.7}, {0.38, 0}},
                      {{0, 0}, {0.08, 0.4}, {0.22, 1.6}, {0.3, 2.0}, {0.37, 4.0}},
                      {{0, 0.2}, {0.04, 0.85}, {0.24, 0.85}, {0.3, 0}},
                      27,
                      0.05,
                      0.01,
                      201});
}

// "mew": high, short and thin: m - ee - u.
Buffer MakeMeowMew()
{
    return SynthMeow({0.42,
                      {{0, 700}, {0.08, 860}, {0.2, 920}, {0.34, 820}, {0.42, 720}},
                      {{0, 0}, {0.04, 0.7}, {0.1, 1.0}, {0.3, 0.85}, {0.42, 0}},
                      {{0, 0}, {0.06, 0.3}, {0.14, 1.0}, {0.28, 1.3}, {0.42, 3.6}},
                      {{0, 0}},
                      0,
                      0.08,
                      0.008,
                      202});
}

// "meow": the full call, pitch arching up then down while the mouth opens from "ee" to "ow".
Buffer MakeMeowMeow()
{
    return SynthMeow({0.85,
                      {{0, 520}, {0.12, 640}, {0.3, 820}, {0.45, 800}, {0.65, 640}, {0.85, 480}},
                      {{0, 0}, {0.05, 0.5}, {0.15, 0.9}, {0.35, 1.0}, {0.65, 0.8}, {0.85, 0}},
                      {{0, 0}, {0.1, 0.6}, {0.2, 1.0}, {0.38, 2.0}, {0.6, 3.0}, {0.85, 3.8}},
                      {{0, 0}},
                      0,
                      0.06,
                      0.01,
                      203});
}

// "mraow": lower and rougher, a trilled start that opens wide into a long "ow".
Buffer MakeMeowMraow()
{
    return SynthMeow({1.0,
                      {{0, 420}, {0.15, 470}, {0.35, 640}, {0.55, 660}, {0.8, 520}, {1.0, 400}},
                      {{0, 0}, {0.04, 0.55}, {0.2, 0.8}, {0.4, 1.0}, {0.75, 0.85}, {1.0, 0}},
                      {{0, 0}, {0.16, 0.4}, {0.3, 2.0}, {0.55, 2.2}, {0.8, 3.0}, {1.0, 3.7}},
                      {{0, 0.1}, {0.04, 0.8}, {0.2, 0.8}, {0.27, 0}},
                      24,
                      0.1,
                      0.025,
                      204});
}

// ---------------------------------------------------------------------------
// Ambient beds
// ---------------------------------------------------------------------------

// Adds one syllable of birdsong: a whistle gliding between two pitches, with optional warble.
void AddChirp(Buffer& out, int rate, double start, double length, double fromHz, double toHz, double gain,
              double warbleDepth, double warbleRate)
{
    AddSine(
        out, rate, start, length,
        [=](double t) {
            return fromHz + (toHz - fromHz) * SmoothStep(t / length) + warbleDepth * std::sin(kTwoPi * warbleRate * t);
        },
        [=](double t) { return gain * std::pow(std::sin(kPi * t / length), 2.0); });
}

// Adds a bird call of one of four kinds; `distance` in 0..1 dulls and echoes it.
void AddBirdCall(Buffer& out, int rate, Rng& rng, double start, double gain, double distance)
{
    Buffer call = MakeBuffer(rate, 2.5);
    const int kind = static_cast<int>(rng.Uniform() * 4);
    const double pitch = rng.Range(0.85, 1.15);
    double end = 0;
    if (kind == 0) {
        const int syllables = 3 + static_cast<int>(rng.Uniform() * 4);
        for (int i = 0; i < syllables; ++i) {
            const double t = 0.14 * i;
            AddChirp(call, rate, t, 0.08, 4400 * pitch, 2900 * pitch, 1.0, 0, 0);
            end = t + 0.08;
        }
    } else if (kind == 1) {
        AddChirp(call, rate, 0.0, 0.32, 3300 * pitch, 3200 * pitch, 1.0, 20, 6);
        AddChirp(call, rate, 0.38, 0.36, 2650 * pitch, 2600 * pitch, 0.9, 20, 6);
        end = 0.74;
    } else if (kind == 2) {
        const int notes = 10 + static_cast<int>(rng.Uniform() * 8);
        for (int i = 0; i < notes; ++i) {
            const double t = 0.045 * i;
            AddChirp(call, rate, t, 0.035, 4200 * pitch, 3600 * pitch, 0.8, 0, 0);
            end = t + 0.035;
        }
    } else {
        AddChirp(call, rate, 0.0, 0.6, 2700 * pitch, 3500 * pitch, 0.9, 350, 22);
        AddChirp(call, rate, 0.7, 0.15, 3800 * pitch, 3000 * pitch, 0.7, 0, 0);
        end = 0.85;
    }
    Biquad dull;
    dull.LowPass(rate, 7000 - 3500 * distance, 0.707);
    Filter(call, dull);
    const auto first = static_cast<std::size_t>(start * rate);
    const double echoes[][2] = {{0.0, 1.0}, {0.11, 0.35 * distance}, {0.23, 0.2 * distance}, {0.37, 0.1 * distance}};
    const auto span = static_cast<std::size_t>((end + 0.05) * rate);
    for (const auto& echo : echoes) {
        const auto offset = first + static_cast<std::size_t>(echo[0] * rate);
        for (std::size_t i = 0; i < span && i < call.size() && offset + i < out.size(); ++i) {
            out[offset + i] += gain * echo[1] * call[i];
        }
    }
}

// Wind: a low rumble and a moving, breathy band, both swelling with the gusts.
Buffer MakeWind(int rate, double length, std::uint64_t seed, const Curve& gust, double rumble, double whistle)
{
    Rng rng(seed);
    PinkNoise pink;
    Buffer low(static_cast<std::size_t>(length * rate), 0.0);
    Buffer band(low.size(), 0.0);
    Biquad lowPass;
    lowPass.LowPass(rate, 320, 0.6);
    Biquad subCut;
    subCut.HighPass(rate, 70, 0.6);
    Biquad moving;
    double brown = 0;
    for (std::size_t i = 0; i < low.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double g = gust(t);
        const double white = rng.Bipolar();
        brown = 0.995 * brown + 0.05 * white;
        low[i] = subCut.Process(lowPass.Process(brown)) * (0.4 + 0.6 * g);
        if (i % 64 == 0) moving.BandPass(rate, 380 + 650 * g, 0.8 + 1.6 * g);
        band[i] = moving.Process(pink.Next(rng.Bipolar())) * (0.15 + g) * (0.15 + g);
    }
    SetRms(low, rumble);
    SetRms(band, whistle);
    MixInto(low, band);
    return low;
}

// Leaves: airy hiss crackling in grains, busier when the wind blows.
Buffer MakeLeaves(int rate, double length, std::uint64_t seed, const Curve& gust, double level)
{
    Rng rng(seed);
    Buffer b(static_cast<std::size_t>(length * rate), 0.0);
    Biquad high;
    high.HighPass(rate, 1800, 0.7);
    Biquad top;
    top.LowPass(rate, 6000, 0.7);
    const double grainDecay = std::exp(-1.0 / (0.02 * rate));
    const double grainRise = std::exp(-1.0 / (0.004 * rate));
    double crackle = 0;
    double smoothed = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double g = gust(t);
        const double grainsPerSecond = 45 * g * g * g;
        if (rng.Uniform() < grainsPerSecond / rate) crackle += rng.Range(0.2, 1.0);
        crackle *= grainDecay;
        smoothed = grainRise * smoothed + (1 - grainRise) * crackle;
        const double env = 0.25 * g * g + smoothed;
        b[i] = top.Process(high.Process(rng.Bipolar())) * env;
    }
    SetRms(b, level);
    return b;
}

// Birds at random times from `firstAt` on, `minGap`..`maxGap` seconds apart.
Buffer MakeBirds(int rate, double length, std::uint64_t seed, double firstAt, double minGap, double maxGap,
                 double distance, double peak)
{
    Rng rng(seed);
    Buffer b(static_cast<std::size_t>(length * rate), 0.0);
    for (double t = firstAt; t < length - 3.0; t += rng.Range(minGap, maxGap)) {
        AddBirdCall(b, rate, rng, t, rng.Range(0.45, 1.0), distance);
        if (rng.Uniform() < 0.35) AddBirdCall(b, rate, rng, t + rng.Range(0.9, 1.6), rng.Range(0.3, 0.6), distance);
    }
    SetPeak(b, peak);
    return b;
}

// Mountain garden: calm gusting wind, rustling leaves, and a few distant birds.
Buffer MakeAmbientMountain()
{
    constexpr double length = 92.0;
    const ValueNoise drift(301, length, 2.5);
    const Curve gust = [&](double t) {
        const double g = 0.45 + 0.2 * std::sin(kTwoPi * t / 19.0 + 0.7) + 0.12 * std::sin(kTwoPi * t / 8.7 + 2.1) +
                         0.06 * std::sin(kTwoPi * t / 3.9 + 4.0) + 0.3 * (drift.At(t) - 0.5);
        return std::clamp(g, 0.08, 1.1);
    };
    Buffer b = MakeWind(kAmbientRate, length, 302, gust, 0.22, 0.12);
    MixInto(b, MakeLeaves(kAmbientRate, length, 303, gust, 0.05));
    MixInto(b, MakeBirds(kAmbientRate, length, 304, 4.0, 5.0, 13.0, 0.8, 0.3));
    Compress(b, kAmbientRate, 0.2, 3);
    SoftLimit(b, 3.0, 5.0);
    return b;
}

// Brook: a babbling band of noise, many tiny bubbles and a soft water hiss.
Buffer MakeBrook(int rate, double length, std::uint64_t seed)
{
    Rng rng(seed);
    const ValueNoise centre(seed + 1, length, 0.07);
    const ValueNoise swell(seed + 2, length, 0.11);
    Buffer babble(static_cast<std::size_t>(length * rate), 0.0);
    Buffer hiss(babble.size(), 0.0);
    Biquad band;
    Biquad band2;
    Biquad hissFilter;
    hissFilter.LowPass(rate, 2600, 0.6);
    PinkNoise pink;
    for (std::size_t i = 0; i < babble.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 32 == 0) {
            band.BandPass(rate, 450 + 1200 * centre.At(t), 3.5);
            band2.BandPass(rate, 1400 + 1500 * centre.At(t + 7.3), 4.0);
        }
        const double white = rng.Bipolar();
        babble[i] = (band.Process(white) + 0.6 * band2.Process(rng.Bipolar())) * (0.3 + swell.At(t));
        hiss[i] = hissFilter.Process(pink.Next(rng.Bipolar()));
    }
    Buffer bubbles(babble.size(), 0.0);
    for (double t = 0; t < length; t += rng.Range(0.0, 0.04)) {
        const double f = std::exp(rng.Range(std::log(350.0), std::log(1700.0)));
        const double decay = rng.Range(0.006, 0.018);
        AddBubble(bubbles, rate, t, f, rng.Range(5, 20), decay, rng.Uniform() * rng.Uniform());
    }
    SetRms(babble, 0.12);
    SetRms(bubbles, 0.09);
    SetRms(hiss, 0.08);
    MixInto(babble, bubbles);
    MixInto(babble, hiss);
    return babble;
}

// Nature: a brook with leaves over it, a light breeze and birds a little closer.
Buffer MakeAmbientNature()
{
    constexpr double length = 30.0;
    const ValueNoise drift(401, length, 2.0);
    const Curve gust = [&](double t) {
        const double g = 0.35 + 0.15 * std::sin(kTwoPi * t / 11.0 + 1.3) + 0.25 * (drift.At(t) - 0.5);
        return std::clamp(g, 0.08, 1.0);
    };
    Buffer b = MakeBrook(kAmbientRate, length, 402);
    MixInto(b, MakeWind(kAmbientRate, length, 403, gust, 0.07, 0.05));
    MixInto(b, MakeLeaves(kAmbientRate, length, 404, gust, 0.04));
    MixInto(b, MakeBirds(kAmbientRate, length, 405, 1.5, 2.5, 6.5, 0.45, 0.45));
    Compress(b, kAmbientRate, 0.2, 3);
    SoftLimit(b, 3.0, 5.0);
    return b;
}

// ---------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------

// One clip to generate: its file name (without ".wav"), sample rate, level and maker.
struct ClipSpec {
    const char* name;
    int rate;
    double peakDb;
    double fadeIn;
    double fadeOut;
    Buffer (*make)();
};

void PutLe(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes 16-bit mono PCM WAV; returns false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Buffer& samples, int rate)
{
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    PutLe(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    PutLe(bytes, 16, 4);
    PutLe(bytes, 1, 2);
    PutLe(bytes, 1, 2);
    PutLe(bytes, static_cast<std::uint32_t>(rate), 4);
    PutLe(bytes, static_cast<std::uint32_t>(rate * 2), 4);
    PutLe(bytes, 2, 2);
    PutLe(bytes, 16, 2);
    bytes += "data";
    PutLe(bytes, dataSize, 4);
    for (double s : samples) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        PutLe(bytes, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

const ClipSpec kClips[] = {
    {"UI_click", kEffectRate, kEffectPeakDb, 0.001, 0.06, MakeUiClick},
    {"Drop", kEffectRate, kEffectPeakDb, 0.001, 0.03, MakeDrop},
    {"Cat_Hand", kEffectRate, kEffectPeakDb, 0.002, 0.08, MakeCatHand},
    {"Mouse_Squeak", kEffectRate, kEffectPeakDb - 3, 0.002, 0.05, MakeMouseSqueak},
    {"mergeSound", kEffectRate, kEffectPeakDb, 0.0005, 0.03, MakeEggPop},
    {"ItemCrush", kEffectRate, kEffectPeakDb, 0.0005, 0.2, MakeMergeCrunch},
    {"SFX_harvest", kEffectRate, kEffectPeakDb, 0.0005, 0.25, MakeHarvest},
    {"Bonus_Gold", kEffectRate, kEffectPeakDb, 0.0005, 0.15, MakeBonusGold},
    {"SFX_unlock_new_cat", kEffectRate, kEffectPeakDb, 0.01, 0.2, MakeUnlockShimmer},
    {"LevelUp", kEffectRate, kEffectPeakDb, 0.002, 0.3, MakeLevelUp},
    {"MergeFirstTime", kEffectRate, kEffectPeakDb, 0.002, 0.2, MakeFirstMerge},
    {"meow1", kEffectRate, kEffectPeakDb, 0.005, 0.03, MakeMeowMrrp},
    {"meow2", kEffectRate, kEffectPeakDb, 0.005, 0.03, MakeMeowMew},
    {"meow3", kEffectRate, kEffectPeakDb, 0.005, 0.03, MakeMeowMeow},
    {"meow4", kEffectRate, kEffectPeakDb, 0.005, 0.03, MakeMeowMraow},
    {"ambient_mountain", kAmbientRate, kAmbientPeakDb, 3.0, 4.0, MakeAmbientMountain},
    {"ambient_nature", kAmbientRate, kAmbientPeakDb, 1.5, 1.5, MakeAmbientNature},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: sfxgen OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::cerr << "sfxgen: cannot create " << outDir << ": " << error.message() << "\n";
        return 1;
    }
    for (const ClipSpec& clip : kClips) {
        Buffer samples = clip.make();
        Finish(samples, clip.rate, clip.peakDb, clip.fadeIn, clip.fadeOut);
        const auto path = outDir / (std::string(clip.name) + ".wav");
        if (!WriteWav(path, samples, clip.rate)) {
            std::cerr << "sfxgen: cannot write " << path << "\n";
            return 1;
        }
        std::printf("%-20s %7.2f s  %5d Hz  peak %.1f dBFS\n", clip.name,
                    static_cast<double>(samples.size()) / clip.rate, clip.rate, clip.peakDb);
    }
    return 0;
}
