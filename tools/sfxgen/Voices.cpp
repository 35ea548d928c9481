/*
 * Renders the basic sound shapes one sample at a time, each with its own oscillator and filter
 * state, so calls share nothing but the Rng passed in. Noise voices advance that Rng, which makes
 * the order of calls part of the result. Explosion is layered from the simpler voices, and
 * FinishEffect works in place as the last step on a completed effect.
 */
#include "tools/sfxgen/Voices.h"

namespace sfx {

// The pitch glides for sweep seconds and then stays at f1, while tau sets the fade separately.
// Glide works by ratio, so both frequencies must be above zero: 160 to 44 Hz passes about 84 Hz
// halfway.
Buf Thump(double seconds, double f0, double f1, double sweep, double tau) {
    Buf b(Samples(seconds));
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        b[i] = float(Sine(o.Step(Glide(f0, f1, t, sweep))) * AD(t, 0.002, tau));
    }
    return b;
}

Buf NoiseBurst(Rng& rng, double seconds, double c0, double c1, double q, double attack, double tau, Band band) {
    Buf b(Samples(seconds));
    SVF f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        auto o = f.Run(rng.Bi(), Glide(c0, c1, t, seconds), q);
        double v = band == Band::Low ? o.low : band == Band::Band ? o.band : o.high;
        b[i] = float(v * AD(t, attack, tau));
    }
    return b;
}

// The length follows tau, so the ring has died away by the end: 0.008 gives 68 ms.
Buf Click(Rng& rng, double freq, double tau, double q) {
    Buf b(Samples(tau * 8 + 0.004));
    SVF f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // Noise feeds the filter for only the first 1.5 ms; the rest is the filter ringing at
        // freq.
        double excite = t < 0.0015 ? rng.Bi() : 0;
        b[i] = float(f.Run(excite, freq, q).band * ExpDecay(t, tau) * 3);
    }
    return b;
}

Buf Tone(Wave wave, double seconds, double f0, double f1, double attack, double tau, double cutoff) {
    Buf b(Samples(seconds));
    Osc o;
    OnePoleLP lp1, lp2;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double p = o.Step(Glide(f0, f1, t, seconds));
        double v = wave == Wave::Sine ? Sine(p) : wave == Wave::Saw ? Saw(p) : wave == Wave::Square ? Square(p) : Tri(p);
        // Two one-pole filters in series give a steeper roll-off than one.
        v = lp2.Run(lp1.Run(v, cutoff), cutoff);
        b[i] = float(v * AD(t, attack, tau));
    }
    return b;
}

Buf Bell(double freq, double seconds, double brightness) {
    // Partials of a struck bar; the high ones die first.
    const double ratio[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    const double gain[] = {1.0, 0.5, 0.35, 0.22, 0.12};
    Buf b(Samples(seconds));
    for (int k = 0; k < 5; ++k) {
        double f = freq * ratio[k];
        // Drops partials too close to half the sample rate, where they could alias. At 2000 Hz the
        // fifth would be 10800 Hz, over the limit of about 9922.
        if (f > kRate * 0.45) continue;
        double tau = seconds * 0.35 / (1 + k * 0.8);
        // brightness scales the overtones only, so the fundamental keeps its level.
        double g = gain[k] * (k ? brightness : 1);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / kRate;
            b[i] += float(std::sin(2 * kPi * f * t) * g * AD(t, 0.001, tau));
        }
    }
    return b;
}

Buf Whoosh(Rng& rng, double seconds, double f0, double f1, double q, double peakAt) {
    Buf b(Samples(seconds));
    SVF f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double x = t / seconds;
        // A squared rise meets a 1.5-power fall at exactly 1 when x reaches peakAt.
        double env = x < peakAt ? std::pow(x / peakAt, 2) : std::pow(1 - (x - peakAt) / (1 - peakAt), 1.5);
        b[i] = float(f.Run(rng.Bi(), Glide(f0, f1, t, seconds), q).band * env * 1.5);
    }
    return b;
}

// MixInto extends the buffer as needed, so notes longer than step ring over the next ones. An
// empty list gives an empty buffer.
Buf Arpeggio(const std::vector<double>& freqs, double step, double noteSeconds,
             const std::function<Buf(double, double)>& voice) {
    Buf b;
    for (size_t i = 0; i < freqs.size(); ++i) MixInto(b, voice(freqs[i], noteSeconds), step * double(i));
    return b;
}

Buf Crackle(Rng& rng, double seconds, double density, double cutoff, double tau) {
    Buf b(Samples(seconds));
    SVF f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // density is the average number of impulses per second: 260 is a chance of about 1.2% per
        // sample.
        double imp = rng.Uniform() < density / kRate ? rng.Bi() * 4 : 0;
        b[i] = float(f.Run(imp, cutoff, 2).band * ExpDecay(t, tau));
    }
    return b;
}

Buf Growl(Rng& rng, double seconds, double f0, double f1, double formant1, double formant2, double wobble) {
    Buf b(Samples(seconds));
    Osc o, lfo;
    SVF a, c;
    double drift = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // A random walk with a small leak, which pulls it back toward zero so the wobble rate
        // wanders around 7 Hz without running off.
        drift += (rng.Bi() * 0.02 - drift * 0.001);
        double f = Glide(f0, f1, t, seconds) * (1 + wobble * Sine(lfo.Step(7 + drift * 20)));
        double src = Saw(o.Step(f)) + rng.Bi() * 0.15;
        double v = a.Run(src, formant1, 5).band + 0.6 * c.Run(src, formant2, 6).band;
        b[i] = float(Drive(v * 1.5, 2) * AHR(t, 0.03, seconds * 0.5, seconds * 0.45));
    }
    return b;
}

// A larger size lengthens the decays and lowers the starting pitch: size 4 starts at 45 Hz instead
// of 90. Saturation comes after mixing, so the layers squash together.
Buf Explosion(Rng& rng, double seconds, double size) {
    Buf b = Thump(seconds, 90 / std::sqrt(size), 28, 0.5 * size, 0.35 * size);
    MixInto(b, NoiseBurst(rng, seconds, 3500, 180, 0.8, 0.003, 0.28 * size), 0, 1.1);
    MixInto(b, Crackle(rng, seconds * 0.8, 260, 2500, 0.25 * size), 0.02, 0.5);
    for (float& v : b) v = float(Drive(v, 1.8));
    return b;
}

// The order matters: an offset left in would hide the silent tail from the trim, and the fades can
// lower the peak, so normalising comes last.
void FinishEffect(Buf& b, double peak) {
    if (b.empty()) return;
    OnePoleHP hp;
    for (float& v : b) v = float(hp.Run(v, 25));
    // Trim the tail below -60 dB of the peak, keeping a short release.
    double p = Peak(b);
    // In a silent buffer p is 0 and no sample is below it, so nothing is trimmed.
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < p * 0.001) --end;
    b.resize(std::min(b.size(), end + Samples(0.01)));
    size_t fadeIn = std::min(b.size(), Samples(0.001));
    for (size_t i = 0; i < fadeIn; ++i) b[i] = float(b[i] * double(i) / double(fadeIn));
    size_t fadeOut = std::min(b.size(), Samples(0.012));
    // Counts back from the end, so the last sample is multiplied by 0.
    for (size_t i = 0; i < fadeOut; ++i) {
        size_t k = b.size() - 1 - i;
        b[k] = float(b[k] * double(i) / double(fadeOut));
    }
    Normalize(b, peak);
}

}  // namespace sfx
