// Reusable sound shapes built on the synth: thumps, noise bursts, clicks,
// tones, bells, whooshes and arpeggios. Each returns a fresh buffer.
#pragma once
#include <functional>
#include <vector>

#include "tools/sfxgen/Synth.h"

namespace sfx {

enum class Wave { Sine, Saw, Square, Tri };
enum class Band { Low, Band, High };

// Sine with a falling pitch: the body of every gunshot, kick and impact.
Buf Thump(double seconds, double f0, double f1, double sweep, double tau);
// Filtered noise whose cutoff glides from c0 to c1, shaped by attack/decay.
Buf NoiseBurst(Rng& rng, double seconds, double c0, double c1, double q, double attack, double tau,
               Band band = Band::Low);
// A short resonant tick: reload mechanics, UI.
Buf Click(Rng& rng, double freq, double tau = 0.008, double q = 8);
// Oscillator with a pitch glide and an attack/decay envelope.
Buf Tone(Wave wave, double seconds, double f0, double f1, double attack, double tau, double cutoff = 8000);
// Inharmonic partials: chimes, coins, rewards.
Buf Bell(double freq, double seconds, double brightness = 1);
// Band-passed noise sweeping in centre: swishes and flybys.
Buf Whoosh(Rng& rng, double seconds, double f0, double f1, double q, double peakAt = 0.5);
// Notes one after another (frequencies, step seconds), each a bell or tone.
Buf Arpeggio(const std::vector<double>& freqs, double step, double noteSeconds,
             const std::function<Buf(double freq, double seconds)>& voice);
// Random crackle: sparse impulses through a band filter (gore, fire, sparks).
Buf Crackle(Rng& rng, double seconds, double density, double cutoff, double tau);
// A voice-like buzz through two formants (grunts and growls).
Buf Growl(Rng& rng, double seconds, double f0, double f1, double formant1, double formant2, double wobble);
// Explosion: sub boom, roaring noise, crackle.
Buf Explosion(Rng& rng, double seconds, double size);

// Semitone offset from A4 = 440 Hz.
inline double Note(double semis) { return 440.0 * std::pow(2.0, semis / 12.0); }

// The common end of every effect: DC removed, silent tail trimmed, ends
// faded to exact zero, normalised to `peak`.
void FinishEffect(Buf& b, double peak);

}  // namespace sfx
