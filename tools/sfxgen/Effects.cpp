// Sound effect recipes. Loudness ladder (peaks): weapons and blasts near full
// scale, alarms a little under, enemy hits soft, UI quiet.
#include "tools/sfxgen/Effects.h"

#include <map>

#include "tools/sfxgen/Voices.h"

namespace sfx {
namespace {

// Target peaks that Recipe hands back for FinishEffect. Recipes that need a level between two
// steps of the ladder set a literal instead, such as 0.6 for most reloads.
constexpr double kLoud = 0.89, kAlarm = 0.8, kReward = 0.7, kDeath = 0.68, kSoft = 0.5, kUi = 0.45;

// ------------------------------------------------------------------ weapons

Buf Rifle(Rng& r, double pitch = 1) {
    // Crack (bright noise snap) over a short chest thump, then a little room.
    Buf b = NoiseBurst(r, 0.22, 7000 * pitch, 1800, 1.2, 0.0008, 0.03, Band::Band);
    // Pitch scales only the starting frequencies: at 0.7 the crack starts at 4900 instead of 7000
    // and the thump at 112 instead of 160, while both end where they always do.
    MixInto(b, Thump(0.18, 160 * pitch, 55, 0.05, 0.045), 0, 0.9);
    MixInto(b, NoiseBurst(r, 0.25, 2500, 400, 0.7, 0.002, 0.06), 0.004, 0.5);
    // Drive works on the sum of the three layers, so they distort together as one shot. Room
    // follows it, which keeps the added tail out of the distortion.
    for (float& v : b) v = float(Drive(v, 2.2));
    Room(b, 0.18, 1.0, 0.15);
    return b;
}

Buf Shotgun(Rng& r, double size = 1) {
    Buf b = Thump(0.5 * size, 110 / size, 38, 0.09, 0.12 * size);
    MixInto(b, NoiseBurst(r, 0.45 * size, 4500, 300, 0.8, 0.001, 0.09 * size), 0, 1.2);
    // The opening snap ignores size, so a bigger gun keeps the same sharp start.
    MixInto(b, NoiseBurst(r, 0.08, 9000, 4000, 1.0, 0.0005, 0.012, Band::High), 0, 0.6);
    for (float& v : b) v = float(Drive(v, 3.0));
    Room(b, 0.22, 1.3, 0.3);
    return b;
}

Buf Laser(Rng& r) {
    // A humming zap: detuned saws diving in pitch with a fast vibrato.
    Buf b(Samples(0.32));
    Osc a, c, lfo;
    SVF f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // The vibrato moves the pitch by 3 percent either way, 38 times a second; at the opening
        // 1400 that is 42 up or down.
        double fr = Glide(1400, 260, t, 0.3) * (1 + 0.03 * Sine(lfo.Step(38)));
        // The second saw runs 1.2 percent sharp, which makes the pair beat: about 17 times a
        // second at 1400, slowing as the pitch falls.
        double v = Saw(a.Step(fr)) + Saw(c.Step(fr * 1.012)) + 0.5 * Sine(a.phase * 2);
        v = f.Run(v, Glide(6000, 900, t, 0.3), 3).low;
        b[i] = float(v * AD(t, 0.003, 0.09));
    }
    MixInto(b, NoiseBurst(r, 0.05, 8000, 3000, 1, 0.0005, 0.01, Band::High), 0, 0.3);
    return b;
}

Buf FlameRoar(Rng& r, double seconds, double attack, double release) {
    // Roaring low noise with a flickering crackle; flat in the middle so a
    // replay joins its predecessor without a bump.
    Buf b(Samples(seconds));
    SVF f;
    Osc flicker;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // The hold is what attack and release leave over, so the two must add up to less than the
        // whole length. With 1.2, 0.04 and 0.06 the flat part lasts 1.1 s.
        double env = AHR(t, attack, seconds - attack - release, release);
        // The sine alone swings the cutoff between 400 and 1400, 5.5 times a second; the random
        // term roughens that on each sample.
        double cutoff = 900 + 500 * Sine(flicker.Step(5.5)) + 300 * r.Bi();
        b[i] = float(f.Run(r.Bi(), cutoff, 0.9).low * env * 1.4);
    }
    MixInto(b, Crackle(r, seconds, 90, 3000, seconds * 2), 0, 0.35);
    return b;
}

Buf GrenadeFire(Rng& r) {
    Buf b = Thump(0.3, 260, 70, 0.08, 0.07);
    MixInto(b, NoiseBurst(r, 0.2, 1500, 300, 0.9, 0.002, 0.04), 0, 0.6);
    MixInto(b, Tone(Wave::Sine, 0.12, 700, 500, 0.001, 0.02), 0.0, 0.25);  // the tube "bloop"
    return b;
}

// The direction comes from the order of f0 and f1: 900 to 3500 sweeps up, 3000 to 800 sweeps down.
// The second layer is 1.8 times higher, starts 5 percent in and lasts 80 percent of the length, so
// it ends inside the first.
Buf Swish(Rng& r, double seconds, double f0, double f1) {
    Buf b = Whoosh(r, seconds, f0, f1, 2.5, 0.45);
    MixInto(b, Whoosh(r, seconds * 0.8, f0 * 1.8, f1 * 1.8, 4, 0.5), seconds * 0.05, 0.4);
    return b;
}

Buf BallLaser(Rng& r) {
    // FM wobble: an unstable ball of energy.
    Buf b(Samples(0.45));
    Osc car, mod, lfo;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // Three oscillators in a chain: the slow one moves the modulator between 50 and 130, and
        // the modulator bends the carrier. The depth falls from 6 to 1.5, so the tone settles as
        // it fades.
        double m = Sine(mod.Step(90 + 40 * Sine(lfo.Step(9)))) * Glide(6, 1.5, t, 0.45);
        // With the opening depth of 6 the factor runs from -2 to 4, so the carrier's frequency
        // swings between -1040 and 2080 and passes through zero.
        double v = Sine(car.Step(Glide(520, 300, t, 0.45) * (1 + 0.5 * m)));
        b[i] = float(v * AD(t, 0.01, 0.15));
    }
    MixInto(b, NoiseBurst(r, 0.1, 5000, 2000, 2, 0.001, 0.02, Band::Band), 0, 0.3);
    return b;
}

// The rifle layer arrives with its own drive and room already applied; the falling square on top
// is what makes it sound like an energy weapon.
Buf Plasma(Rng& r) {
    Buf b = Tone(Wave::Square, 0.25, 1800, 300, 0.001, 0.05, 5000);
    MixInto(b, Rifle(r, 0.8), 0, 0.7);
    return b;
}

// ------------------------------------------------------------------ reloads

Buf Clicks(Rng& r, std::initializer_list<std::pair<double, double>> ticks) {
    // Starts empty and grows as the clicks are mixed in. Each pair is a start time in seconds and
    // a click frequency, so the latest click sets the length.
    Buf b;
    for (auto [at, freq] : ticks) MixInto(b, Click(r, freq, 0.01, 9), at);
    return b;
}

// Attack and decay scale with the length, 0.048 s and 0.064 s for a 0.16 s slide, so it swells
// like a scrape where a click would snap.
Buf Slide(Rng& r, double seconds, double f0, double f1) {
    return NoiseBurst(r, seconds, f0, f1, 3, seconds * 0.3, seconds * 0.4, Band::Band);
}

// --------------------------------------------------------------- enemy voices

// Position 0..20 shifts the colour of each kind's hit, death and growl.
double KindShade(int kind) { return 0.8 + 0.04 * ((kind * 7) % 11); }

Buf EnemyHit(Rng& r, int kind) {
    // A soft, muffled thud: low sine and dull noise, no snap.
    double s = KindShade(kind);
    // KindShade runs from 0.8 to 1.2 and repeats every 11 kinds. Kind 3 gives 21 % 11 = 10, hence
    // 1.2, and a thump from 180 down to 84. Kinds 0 and 11 share 0.8 and differ only in their
    // random draws.
    Buf b = Thump(0.16, 150 * s, 70 * s, 0.04, 0.04);
    MixInto(b, NoiseBurst(r, 0.12, 900 * s, 250, 0.7, 0.002, 0.03), 0, 0.7);
    return b;
}

Buf EnemyDeath(Rng& r, int kind) {
    // Wet crunch: bone-crack crackle, a squelch of swept resonance, a body drop.
    double s = KindShade(kind);
    Buf b = Crackle(r, 0.25, 900, 2200 * s, 0.06);
    Buf squelch(Samples(0.35));
    SVF f;
    for (size_t i = 0; i < squelch.size(); ++i) {
        double t = double(i) / kRate;
        // A narrow band of noise sliding down makes the wet part; the high resonance of 7 is what
        // turns plain noise into a squelch.
        squelch[i] = float(f.Run(r.Bi(), Glide(1800 * s, 250, t, 0.3), 7).band * AD(t, 0.01, 0.09));
    }
    MixInto(b, squelch, 0.01, 1.2);
    // The body drop and its dull noise both wait 0.12 s, so the fall is heard after the crack and
    // not under it.
    MixInto(b, Thump(0.3, 110 * s, 45, 0.08, 0.08), 0.12, 0.9);
    MixInto(b, NoiseBurst(r, 0.2, 600, 200, 0.7, 0.003, 0.05), 0.12, 0.5);
    return b;
}

Buf EnemyGrowl(Rng& r, int kind) {
    double s = KindShade(kind);
    // All four frequencies carry the same shade, so a kind with a higher pitch also sounds smaller
    // in the throat.
    return Growl(r, 0.55, 95 * s, 70 * s, 600 * s, 1300 * s, 0.06);
}

// ------------------------------------------------------------------- skills

Buf IceBlast(Rng& r) {
    Buf b = Whoosh(r, 0.6, 6000, 1500, 3, 0.2);
    // An A major chord from A6 to A7. The four bells start together, so each gets a gain of only
    // 0.25 to keep them from burying the whoosh.
    for (double f : {1760.0, 2217.0, 2637.0, 3520.0}) MixInto(b, Bell(f, 0.9, 0.6), 0.05, 0.25);
    MixInto(b, Crackle(r, 0.7, 400, 5000, 0.3), 0.1, 0.4);
    return b;
}

Buf FireBlast(Rng& r) {
    // The 0.6 s release leaves a flat part of just 0.25 s, so this roar dies away as a single
    // blast.
    Buf b = FlameRoar(r, 0.9, 0.05, 0.6);
    MixInto(b, Thump(0.5, 120, 40, 0.15, 0.15), 0, 0.8);
    return b;
}

Buf Thunder(Rng& r) {
    Buf b = NoiseBurst(r, 0.12, 9000, 5000, 1, 0.0005, 0.02, Band::High);
    MixInto(b, Crackle(r, 0.3, 2500, 6000, 0.08), 0, 0.8);
    // The boom trails the crack by 0.05 s, which leaves the sharp start uncovered.
    MixInto(b, Explosion(r, 1.3, 1.2), 0.05, 0.8);
    return b;
}

Buf Shockwave(Rng& r) {
    Buf b = Whoosh(r, 0.35, 300, 4000, 2, 0.9);
    Buf boom = Explosion(r, 1.2, 1.3);
    // The whoosh lasts 0.35 s, so a boom at 0.32 overlaps its end and leaves no gap.
    MixInto(b, boom, 0.32, 1.0);
    return b;
}

// --------------------------------------------------------------- UI & rewards

Buf BellVoice(double f, double s) { return Bell(f, s, 0.8); }
// Has the same signature as BellVoice so that Arpeggio can take either one as its instrument.
Buf PluckVoice(double f, double s) { return Tone(Wave::Tri, s, f, f, 0.002, s * 0.3, 6000); }

// The offsets are semitones for Note, step is the time between note starts and tail the length of
// each note. Nothing sorts the list, so the caller has to give the notes in rising order.
Buf Rising(const std::vector<double>& semis, double step, double tail = 0.6) {
    std::vector<double> f;
    for (double s : semis) f.push_back(Note(s));
    Buf b = Arpeggio(f, step, tail, BellVoice);
    Room(b, 0.2, 1.2, 0.4);
    return b;
}

Buf Coins(Rng& r, int count, double spacing) {
    Buf b;
    for (int i = 0; i < count; ++i) {
        // Each coin gets its own pitch between 2600 and 3500. The start jitter below stays under
        // 0.01 s, less than the spacings in use (0.035 and 0.05), so coins never swap places.
        double f = 2600 + 900 * r.Uniform();
        MixInto(b, Bell(f, 0.25, 1.2), spacing * i + 0.01 * r.Uniform(), 0.6 + 0.4 * r.Uniform());
    }
    return b;
}

Buf Fanfare(const std::vector<std::vector<double>>& chords, double step, double last) {
    Buf b;
    for (size_t k = 0; k < chords.size(); ++k) {
        // Chords before the last run a fifth past the step so they join smoothly; the last one
        // rings for its own length. With a step of 0.18 and a last of 0.9, the first chord lasts
        // 0.216 s and the chords end at 1.08 s.
        double len = k + 1 == chords.size() ? last : step * 1.2;
        for (double s : chords[k]) {
            Buf v = Tone(Wave::Saw, len, Note(s), Note(s), 0.01, len * 0.45, 2600);
            MixInto(b, v, step * double(k), 0.3);
            MixInto(b, Bell(Note(s + 12), len, 0.5), step * double(k), 0.15);
        }
    }
    Room(b, 0.25, 1.4, 0.6);
    return b;
}

Buf Siren(Rng& r, int cycles, double cycleSeconds, double lo, double hi) {
    // Rising and falling saw through a growl filter, over a low boom: heard
    // at once over any fight.
    double seconds = cycles * cycleSeconds;
    Buf b(Samples(seconds + 0.2));
    Osc o, o2;
    SVF f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double x = std::fmod(t / cycleSeconds, 1.0);
        // Climbs for 60 percent of a cycle and falls for the rest, ending back at lo so that
        // cycles join without a jump. Between 330 and 820, x = 0.3 and x = 0.8 both give 575.
        double fr = lo + (hi - lo) * (x < 0.6 ? x / 0.6 : 1 - (x - 0.6) / 0.4);
        double v = Saw(o.Step(fr)) + 0.6 * Square(o2.Step(fr * 0.5));
        // The cutoff follows the pitch at three times its value, so the tone colour stays even
        // over the sweep.
        v = f.Run(v, fr * 3, 2).low;
        b[i] = float(Drive(v, 1.5) * AHR(t, 0.05, seconds - 0.25, 0.2));
    }
    MixInto(b, Explosion(r, 1.2, 1.2), 0, 0.8);
    return b;
}

Buf Riser(Rng& r, double seconds, double f0, double f1) {
    // The attack fills 90 percent of the length, so the loudest moment comes at the end, where
    // callers can place a blast.
    Buf b = Tone(Wave::Saw, seconds, f0, f1, seconds * 0.9, 0.05, 3000);
    MixInto(b, Whoosh(r, seconds, 400, 5000, 1.5, 0.95), 0, 0.7);
    return b;
}

// Turns a sound name into samples and sets the peak they should be scaled to. The first match
// wins, so exact names must stand before a prefix that covers them. The peak starts at kLoud, and
// branches that want another level set it before building the sound. An unknown name gives an
// empty buffer and a peak of 0.
Buf Recipe(const std::string& n, Rng& r, double& peak) {
    auto starts = [&](const char* p) { return n.rfind(p, 0) == 0; };
    // Maps the 1-based number in the name to a kind, so voice_dead_E21 gives 20. The prefix must
    // be followed by digits, since std::stoi throws otherwise.
    auto kindOf = [&](const char* p) { return std::stoi(n.substr(std::string(p).size())) - 1; };
    peak = kLoud;

    // Enemy families first: 63 rows of three shapes.
    if (starts("voice_beshot_E")) return peak = kSoft, EnemyHit(r, kindOf("voice_beshot_E"));
    // The plain voice_dead lacks the _E, so it passes this test and reaches its own recipe further
    // down.
    if (starts("voice_dead_E")) return peak = kDeath, EnemyDeath(r, kindOf("voice_dead_E"));
    // Has to come before the voice_attack_E prefix test, which would turn these into growls. They
    // also keep the default kLoud where growls use kDeath.
    if (n == "voice_attack_E11") return IceBlast(r);  // these three are the skill sounds
    if (n == "voice_attack_E12") return FireBlast(r);
    if (n == "voice_attack_E13") return Thunder(r);
    if (starts("voice_attack_E")) return peak = kDeath, EnemyGrowl(r, kindOf("voice_attack_E"));

    if (n == "system_button") {
        peak = kUi;
        Buf b = Click(r, 2400, 0.006, 6);
        MixInto(b, Tone(Wave::Sine, 0.05, 1500, 1300, 0.001, 0.012), 0.002, 0.6);
        return b;
    }
    if (n == "system_BOSScome") return peak = kAlarm, Siren(r, 3, 0.8, 330, 820);
    if (n == "system_nextwave") {
        peak = kAlarm;
        Buf b = Fanfare({{-5, -1, 2}, {0, 4, 7}}, 0.18, 0.9);
        // Lands with the second chord, which starts one step in, at 0.18 s.
        MixInto(b, Thump(0.4, 90, 40, 0.1, 0.1), 0.18, 0.6);
        return b;
    }
    if (n == "voice_rifle") return Rifle(r);
    if (n == "voice_reload_rifle1") return peak = 0.6, Clicks(r, {{0, 1900}, {0.07, 1300}, {0.16, 2600}});
    if (n == "voice_reload_rifle2") {
        peak = 0.6;
        Buf b = Clicks(r, {{0, 2200}, {0.2, 1600}, {0.23, 3000}});
        // The slide runs from 0.03 to 0.19 s and so fills the gap between the first click and the
        // one at 0.2.
        MixInto(b, Slide(r, 0.16, 1500, 3500), 0.03, 0.5);
        return b;
    }
    if (n == "voice_shotgun") return Shotgun(r);
    if (n == "voice_reload_shotgun1") {
        peak = 0.6;
        Buf b = Clicks(r, {{0, 1200}, {0.05, 2100}});
        MixInto(b, Slide(r, 0.06, 800, 2000), 0.0, 0.4);
        return b;
    }
    if (n == "voice_reload_shotgun2") {
        peak = 0.65;  // the pump: chk-chk
        Buf b = Clicks(r, {{0, 900}, {0.02, 1700}, {0.17, 1100}, {0.19, 2300}});
        // Sits between the two click pairs, from 0.02 to 0.14 s; the thump then gives weight to
        // the second pair at 0.17.
        MixInto(b, Slide(r, 0.12, 700, 1500), 0.02, 0.6);
        MixInto(b, Thump(0.08, 220, 120, 0.02, 0.02), 0.17, 0.5);
        return b;
    }
    if (n == "voice_laser") return Laser(r);
    if (n == "voice_reload_laser1") {
        peak = 0.55;
        Buf b = Tone(Wave::Saw, 0.35, 900, 200, 0.005, 0.15, 2500);
        MixInto(b, Click(r, 2000), 0, 0.8);
        return b;
    }
    if (n == "voice_reload_laser2") {
        peak = 0.55;
        Buf b = Tone(Wave::Saw, 0.4, 200, 1100, 0.3, 0.05, 3000);
        MixInto(b, Bell(1760, 0.3), 0.38, 0.6);
        return b;
    }
    if (n == "voice_behit") {
        peak = kDeath;
        Buf b = Thump(0.2, 130, 60, 0.05, 0.05);
        MixInto(b, Growl(r, 0.22, 170, 120, 700, 1200, 0.02), 0.01, 0.7);
        return b;
    }
    // Plays at the default kLoud, unlike the other pickups, which use kReward. The recipe is the
    // one voice_player_overkill uses, but each name seeds its own random draws.
    if (n == "voice_pick_bullet") return Shockwave(r);
    if (n == "voice_pick_hp") return peak = kReward, Rising({3, 7, 10, 15}, 0.06, 0.4);
    if (n == "voice_pick_shield") {
        peak = kReward;
        Buf b = Tone(Wave::Sine, 0.5, 300, 900, 0.2, 0.15);
        MixInto(b, Bell(1320, 0.5, 0.5), 0.2, 0.5);
        return b;
    }
    if (n == "voice_pick_levelup") return peak = kReward, Rising({0, 4, 7, 12, 16}, 0.07, 0.6);
    if (n == "voice_skill_ice") return IceBlast(r);
    if (n == "voice_skill_fire") return FireBlast(r);
    if (n == "voice_skill_thunder") return Thunder(r);
    if (n == "voice_dead") {
        Buf b = Growl(r, 1.2, 150, 55, 600, 1000, 0.04);
        MixInto(b, Explosion(r, 1.5, 1.0), 0.2, 0.6);
        MixInto(b, Tone(Wave::Saw, 1.4, Note(-12), Note(-24), 0.02, 0.6, 1200), 0, 0.4);
        return b;
    }
    if (n == "voice_killmod") {
        Buf b = Riser(r, 0.6, 110, 880);
        // The riser peaks at 0.54 s, so the explosion at 0.55 takes over at its loudest point.
        MixInto(b, Explosion(r, 0.9, 1.0), 0.55, 1.0);
        return b;
    }
    if (n == "voice_killover") {
        peak = kAlarm;
        Buf b = Tone(Wave::Saw, 0.8, 660, 90, 0.01, 0.3, 2000);
        MixInto(b, Whoosh(r, 0.8, 4000, 300, 1.5, 0.2), 0, 0.6);
        return b;
    }
    if (n == "voice_wallhit") {
        peak = 0.6;
        Buf b = Click(r, 1800, 0.02, 14);
        MixInto(b, NoiseBurst(r, 0.08, 4000, 800, 1, 0.0005, 0.015), 0, 0.6);
        MixInto(b, Tone(Wave::Sine, 0.18, 2400, 1700, 0.001, 0.05), 0.004, 0.25);
        return b;
    }
    if (n == "system_AchOut") return peak = kReward, Rising({0, 4, 7, 12}, 0.09, 0.8);
    if (n == "system_store_talent2") return peak = kReward, Rising({0, 7}, 0.1, 0.6);
    if (n == "system_store_talent3") return peak = kReward, Rising({0, 4, 7}, 0.09, 0.7);
    if (n == "system_store_talent4") return peak = kReward, Rising({0, 4, 7, 11, 14}, 0.08, 1.0);
    if (n == "system_store_talentOut") {
        peak = kReward;
        Buf b = Whoosh(r, 0.35, 600, 5000, 2, 0.8);
        MixInto(b, Bell(Note(15), 0.6), 0.3, 0.7);
        return b;
    }
    if (n == "system_store_buy") {
        peak = kReward;
        Buf b = Clicks(r, {{0, 1500}, {0.04, 1200}});
        MixInto(b, Coins(r, 5, 0.035), 0.06);
        return b;
    }
    if (n == "system_store_newtalent") {
        peak = kReward;
        Buf b = Rising({-5, 2, 7, 14}, 0.06, 0.9);
        MixInto(b, Whoosh(r, 0.9, 3000, 9000, 3, 0.3), 0, 0.25);
        return b;
    }
    if (n == "system_store_data2") return peak = kUi, Arpeggio({Note(12), Note(14)}, 0.05, 0.12, PluckVoice);
    // The three data sounds climb in notes and level: two notes at 0.45, three at 0.55, five at
    // 0.7.
    if (n == "system_store_data3")
        return peak = kUi + 0.1, Arpeggio({Note(12), Note(14), Note(16)}, 0.05, 0.14, PluckVoice);
    if (n == "system_store_data4")
        return peak = kReward, Arpeggio({Note(12), Note(14), Note(16), Note(19), Note(24)}, 0.045, 0.2, BellVoice);
    if (n == "system_settle_coins") return peak = kReward, Coins(r, 9, 0.05);
    if (n == "system_settle_score") {
        peak = kReward;
        Buf b = Thump(0.2, 180, 80, 0.04, 0.05);
        MixInto(b, Bell(Note(19), 0.5), 0.02, 0.6);
        return b;
    }
    if (n == "voice_reload_firegun_1") {
        peak = 0.6;
        Buf b = Clicks(r, {{0, 700}, {0.03, 1400}});
        MixInto(b, NoiseBurst(r, 0.35, 6000, 3000, 1, 0.02, 0.12, Band::High), 0.05, 0.5);  // vent hiss
        return b;
    }
    if (n == "voice_reload_firegun_2") {
        peak = 0.6;
        Buf b = Thump(0.12, 200, 110, 0.03, 0.03);
        MixInto(b, Clicks(r, {{0.01, 1600}, {0.09, 2400}}), 0);
        return b;
    }
    if (n == "voice_firegun_1") {
        Buf b = Whoosh(r, 0.35, 400, 2500, 1.2, 0.6);
        MixInto(b, FlameRoar(r, 0.45, 0.12, 0.1), 0.1);
        return b;
    }
    // Short edges and a 1.1 s flat middle suit a burst that is replayed while firing;
    // voice_firegun_3 has a 0.5 s release instead and dies out.
    if (n == "voice_firegun_2") return peak = 0.8, FlameRoar(r, 1.2, 0.04, 0.06);
    if (n == "voice_firegun_3") return peak = 0.75, FlameRoar(r, 0.6, 0.005, 0.5);
    if (n == "voice_reload_GrenadeGun_1") {
        peak = 0.65;
        Buf b = Thump(0.15, 180, 90, 0.04, 0.04);
        MixInto(b, Clicks(r, {{0, 1000}, {0.12, 1500}}), 0);
        return b;
    }
    if (n == "voice_reload_GrenadeGun_2") {
        peak = 0.65;
        Buf b = Clicks(r, {{0, 1300}, {0.1, 2100}, {0.13, 900}});
        MixInto(b, Thump(0.12, 240, 130, 0.03, 0.03), 0.13, 0.6);
        return b;
    }
    if (n == "voice_GrenadeGun_1") return GrenadeFire(r);
    if (n == "voice_GrenadeGun_2") return Explosion(r, 1.2, 1.0);
    if (n == "voice_Dsword_1") return peak = 0.75, Swish(r, 0.22, 900, 3500);
    if (n == "voice_Dsword_2") return peak = 0.75, Swish(r, 0.25, 3000, 800);
    if (n == "voice_Dsword_3") return peak = 0.8, Swish(r, 0.3, 700, 4500);
    if (n == "voice_Dsword_4") {
        peak = 0.85;
        Buf b = Swish(r, 0.3, 800, 4000);
        // The return cut sweeps down and starts at 0.22 s, before the first one ends at 0.3, so
        // the two strokes run together.
        MixInto(b, Swish(r, 0.3, 4000, 900), 0.22);
        MixInto(b, Bell(1250, 0.6, 1.3), 0.05, 0.2);
        return b;
    }
    if (n == "voice_behit_sword") {
        peak = 0.6;
        Buf b = NoiseBurst(r, 0.12, 7000, 2500, 1.5, 0.0005, 0.025, Band::High);
        MixInto(b, Bell(2100, 0.25, 1.4), 0, 0.35);
        // A fixed kind gives the same thud whatever was struck; kind 3 has the highest shade, 1.2.
        MixInto(b, EnemyHit(r, 3), 0.005, 0.6);
        return b;
    }
    if (n == "voice_behit_firegun") return peak = kSoft, Crackle(r, 0.3, 600, 4500, 0.1);
    if (n == "voice_player_skill1") return IceBlast(r);
    if (n == "voice_player_skill2") return FireBlast(r);
    if (n == "voice_player_skill3") return Thunder(r);
    if (n == "voice_player_overkill") return Shockwave(r);
    if (n == "voice_player_anger") {
        Buf b = Growl(r, 1.0, 70, 140, 500, 1100, 0.08);
        MixInto(b, Riser(r, 1.0, 55, 220), 0, 0.5);
        return b;
    }
    if (n == "voice_player_letsgo") return peak = kAlarm, Fanfare({{0, 7}, {5, 12}, {7, 14}}, 0.12, 0.6);
    if (n == "system_getitem") return peak = kReward, Rising({7, 12, 16, 19}, 0.055, 0.7);
    if (n == "system_RogueLikeOut") {
        peak = kReward;
        Buf b;
        // Three flicks 0.09 s apart, each 0.14 s long, so they overlap. The last ends at 0.32 s,
        // just after the notes enter at 0.28.
        for (int i = 0; i < 3; ++i) MixInto(b, Whoosh(r, 0.14, 1500, 5000, 3, 0.5), 0.09 * i, 0.6);
        MixInto(b, Rising({12, 19, 24}, 0.05, 0.5), 0.28, 0.6);
        return b;
    }
    if (n == "voice_balllaser_fire") return BallLaser(r);
    if (n == "voice_balllaser_behit") {
        peak = 0.6;
        Buf b = Crackle(r, 0.18, 3000, 5000, 0.05);
        MixInto(b, Tone(Wave::Square, 0.12, 900, 400, 0.001, 0.03, 3000), 0, 0.4);
        return b;
    }
    if (n == "system_success") return peak = kReward, Fanfare({{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {12, 16, 19}}, 0.15, 1.0);
    if (n == "voice_gamesuccess")
        return peak = kAlarm, Fanfare({{0, 4, 7}, {0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {12, 16, 19}}, 0.22, 2.0);
    if (n == "voice_BOSS_fire") {
        Buf b;
        // Three shots at 0, 0.08 and 0.16 s with gains of 1, 0.85 and 0.7; each is longer than the
        // gap, so they blur into one burst.
        for (int i = 0; i < 3; ++i) MixInto(b, Rifle(r, 0.7), 0.08 * i, 1.0 - 0.15 * i);
        return b;
    }
    if (n == "voice_BOSS_shotgun") return Shotgun(r, 1.3);
    if (n == "voice_BOSS_bomb1") return Explosion(r, 1.3, 1.2);
    if (n == "voice_BOSS_bomb2") return Explosion(r, 1.1, 0.9);
    if (n == "voice_BOSS_bomb3") return Explosion(r, 1.6, 1.5);
    if (n == "voice_BOSS_plane") {
        // A jet passing over: the noise's centre rises then falls (Doppler).
        Buf b(Samples(2.6));
        SVF f, g;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / kRate;
            double x = t / 2.6;
            // Both halves meet at 3000 in the middle, so there is no jump, and the end at 350 lies
            // below the start at 500.
            double c = x < 0.5 ? Lerp(500, 3000, x * 2) : Lerp(3000, 350, (x - 0.5) * 2);
            // A bell curve centred on the middle of the pass. At both ends it is down to about
            // 0.006, so the sound needs no separate fade.
            double env = std::exp(-std::pow((x - 0.5) / 0.22, 2));
            b[i] = float((f.Run(r.Bi(), c, 1.2).band + 0.6 * g.Run(r.Bi(), 150, 0.7).low) * env);
        }
        return b;
    }
    if (n == "voice_BOSS_Laser") {
        peak = kAlarm;  // warning: a charging rise under urgent beeps
        Buf b = Tone(Wave::Saw, 2.0, 120, 900, 1.9, 0.08, 2500);
        // Beeps start every 0.3 s from 0 to 1.5, so the last ends at 1.6 and the charging tone
        // finishes alone.
        for (int i = 0; i < 6; ++i) MixInto(b, Tone(Wave::Square, 0.1, 1760, 1760, 0.002, 0.04, 4000), 0.3 * i, 0.5);
        return b;
    }
    if (n == "voice_Boss_sword") {
        Buf b = Swish(r, 0.45, 500, 3000);
        MixInto(b, Thump(0.3, 100, 40, 0.1, 0.08), 0.2, 0.8);
        return b;
    }
    if (n == "system_AwardOut") {
        peak = kReward;  // chest: drum roll building into sparkle
        Buf b;
        for (int i = 0; i < 28; ++i) {
            double t = 0.06 * i;
            // The hits follow each other every 0.06 s while the gain grows from 0.3 to 0.975. The
            // last ends at 1.68 s, just before the sparkle at 1.7.
            MixInto(b, NoiseBurst(r, 0.06, 1800, 900, 0.8, 0.001, 0.02), t, 0.3 + 0.7 * i / 28.0);
        }
        MixInto(b, Rising({0, 4, 7, 12, 16, 19, 24}, 0.05, 0.9), 1.7, 0.9);
        return b;
    }
    if (n == "voice_weapon8") return Plasma(r);
    // Overrides the kLoud set at the top, so MakeEffect sees both an empty buffer and a zero peak.
    peak = 0;
    return {};
}

}  // namespace

// The random generator is seeded from the name alone, so a name gives the same draws on each run,
// and renaming a sound changes its noise. On failure out has already been overwritten.
bool MakeEffect(const std::string& name, Buf& out) {
    Rng rng(HashName(name.c_str()));
    double peak = 0;
    out = Recipe(name, rng, peak);
    if (out.empty() || peak <= 0) return false;
    FinishEffect(out, peak);
    return true;
}

}  // namespace sfx
