// Small offline synthesiser for the game's sounds: oscillators, noise,
// envelopes, filters and mixing on float buffers at 22050 Hz. Everything is
// deterministic (seeded noise) so regenerating gives identical files.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
using Buf = std::vector<float>;

inline size_t Samples(double seconds) { return size_t(std::max(0.0, seconds) * kRate + 0.5); }

// xorshift noise: same seed, same sound.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    double Uniform() { return double(Next() >> 11) / double(1ull << 53); }  // [0,1)
    double Bi() { return Uniform() * 2 - 1; }                              // [-1,1)
};

inline uint64_t HashName(const char* s) {
    uint64_t h = 1469598103934665603ull;
    for (; *s; ++s) h = (h ^ uint8_t(*s)) * 1099511628211ull;
    return h;
}

// ---------------------------------------------------------------- oscillators

// Phase accumulator so pitch sweeps stay continuous.
struct Osc {
    double phase = 0;
    double Step(double freq) {
        phase += freq / kRate;
        phase -= std::floor(phase);
        return phase;
    }
};
inline double Sine(double p) { return std::sin(2 * kPi * p); }
inline double Saw(double p) { return 2 * p - 1; }
inline double Square(double p, double duty = 0.5) { return p < duty ? 1 : -1; }
inline double Tri(double p) { return p < 0.5 ? 4 * p - 1 : 3 - 4 * p; }

// ------------------------------------------------------------------ envelopes

inline double ExpDecay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }
// Attack-decay: linear rise, exponential fall.
inline double AD(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Attack, hold at 1, linear release; 0 after attack+hold+release.
inline double AHR(double t, double attack, double hold, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < hold) return 1;
    t -= hold;
    return t < release ? 1 - t / release : 0;
}
inline double Lerp(double a, double b, double x) { return a + (b - a) * std::clamp(x, 0.0, 1.0); }
// Exponential glide from a to b over `len` seconds (pitch sweeps sound natural).
inline double Glide(double a, double b, double t, double len) {
    double x = std::clamp(t / len, 0.0, 1.0);
    return a * std::pow(b / a, x);
}

// -------------------------------------------------------------------- filters

struct OnePoleLP {
    double z = 0;
    double Run(double x, double cutoff) {
        double a = 1 - std::exp(-2 * kPi * std::min(cutoff, kRate * 0.45) / kRate);
        z += a * (x - z);
        return z;
    }
};
struct OnePoleHP {
    OnePoleLP lp;
    double Run(double x, double cutoff) { return x - lp.Run(x, cutoff); }
};

// State-variable filter: low, band and high outputs at once, cheap to sweep.
struct SVF {
    double low = 0, band = 0;
    struct Out {
        double low, band, high;
    };
    Out Run(double x, double cutoff, double q) {
        double f = 2 * std::sin(kPi * std::min(cutoff, kRate * 0.22) / kRate);
        double damp = 1.0 / std::max(q, 0.5);
        double high = x - low - damp * band;
        band += f * high;
        low += f * band;
        // Keep the state bounded when a sweep runs into instability.
        band = std::clamp(band, -8.0, 8.0);
        low = std::clamp(low, -8.0, 8.0);
        return {low, band, high};
    }
};

// ---------------------------------------------------------------------- mixing

inline void MixInto(Buf& dst, const Buf& src, double at, double gain = 1) {
    size_t off = Samples(at);
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += float(src[i] * gain);
}
inline double Peak(const Buf& b) {
    double p = 0;
    for (float v : b) p = std::max(p, double(std::fabs(v)));
    return p;
}
inline void Scale(Buf& b, double g) {
    for (float& v : b) v = float(v * g);
}
inline void Normalize(Buf& b, double peak) {
    double p = Peak(b);
    if (p > 1e-9) Scale(b, peak / p);
}
// Soft saturation for grit without hard clipping.
inline double Drive(double x, double amount) { return std::tanh(x * amount) / std::tanh(amount); }

// Feedback comb echoes: a cheap room so dry synths don't sound sterile.
inline void Room(Buf& b, double mix, double size = 1.0, double tail = 0.6) {
    const double delays[] = {0.0297, 0.0371, 0.0411, 0.0437};
    Buf wet(b.size() + Samples(tail), 0);
    for (double d : delays) {
        size_t n = std::max<size_t>(1, Samples(d * size));
        std::vector<double> line(n, 0);
        size_t pos = 0;
        OnePoleLP damp;
        for (size_t i = 0; i < wet.size(); ++i) {
            double in = i < b.size() ? b[i] : 0;
            double out = line[pos];
            line[pos] = in + damp.Run(out, 3500) * 0.72;
            pos = (pos + 1) % n;
            wet[i] += float(out * 0.25);
        }
    }
    b.resize(wet.size(), 0);
    for (size_t i = 0; i < b.size(); ++i) b[i] = float(b[i] + wet[i] * mix);
}

}  // namespace sfx
