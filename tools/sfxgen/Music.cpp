/*
 * Renders each named music loop from a small table of step patterns. MakeMusic looks the name up,
 * Render mixes drums, bass, pad, arpeggio and lead bar by bar into one buffer of exactly the
 * loop's length, and FinishLoop then filters, saturates and levels it. The name's hash seeds the
 * drum noise and the lead melody, so a name gives the same samples on every run.
 */
#include "tools/sfxgen/Music.h"

#include <map>

#include "tools/sfxgen/Voices.h"

namespace sfx {
namespace {

enum class Scale { Minor, Major, Phrygian, Dorian };

// Patterns are read modulo their length, so a short one repeats within the bar, one longer than 16
// steps is cut, and an empty one is all rests. chords has no such fallback: Render takes a
// remainder by its size, so it needs at least one entry.
struct Song {
    double bpm = 120;
    int bars = 8;
    int key = -9;  // semitones from A4 of the tonic an octave above the bass
    Scale scale = Scale::Minor;
    std::vector<int> chords;  // scale degree of each bar's chord, repeating
    // 16 steps per bar; 'x' hit, 'o' soft hit (hats: 'O' open), '.' rest.
    std::string kick, snare, hat;
    // Bass steps: 'x' root, 'o' octave up, '5' fifth, '-' hold, '.' rest.
    std::string bass;
    std::string arp;  // 'x' next chord tone, '.' rest
    bool pad = true;
    bool lead = false;
    double drive = 1.0;    // bass grit
    double bright = 1.0;   // filter openness
    double drums = 1.0, bassGain = 1.0, padGain = 1.0, arpGain = 1.0, leadGain = 1.0;
    bool toms = false;     // a fill in the last bar
};

// Semitones above the tonic for any scale degree, including negative ones and those past the
// octave. In minor, degree 9 is octave 1, index 2, giving 3 + 12 = 15; degree -1 is octave -1,
// index 6, giving 10 - 12 = -2.
int Degree(Scale s, int d) {
    static const int minor[] = {0, 2, 3, 5, 7, 8, 10}, major[] = {0, 2, 4, 5, 7, 9, 11},
                     phryg[] = {0, 1, 3, 5, 7, 8, 10}, dorian[] = {0, 2, 3, 5, 7, 9, 10};
    const int* t = s == Scale::Major ? major : s == Scale::Phrygian ? phryg : s == Scale::Dorian ? dorian : minor;
    // Integer division truncates toward zero, so negative degrees need this form to round down: -7
    // gives octave -1 and -8 gives -2.
    int oct = d >= 0 ? d / 7 : -((-d + 6) / 7);
    return t[((d % 7) + 7) % 7] + 12 * oct;
}

// Mixes with wrap-around: a tail running past the loop end lands on its start.
void MixWrap(Buf& dst, const Buf& src, double at, double gain) {
    // dst must already have its final, non-zero length, because unlike MixInto this never grows it
    // and n is a divisor.
    size_t n = dst.size(), off = Samples(at) % n;
    for (size_t i = 0; i < src.size(); ++i) dst[(off + i) % n] += float(src[i] * gain);
}

// Uses no noise, so Render can build it once and reuse it for every hit. The saturation leaves
// full scale at 1 but lifts the middle: 0.5 becomes about 0.72.
Buf Kick() {
    Buf b = Thump(0.4, 160, 44, 0.07, 0.13);
    for (float& v : b) v = float(Drive(v, 1.6));
    return b;
}
// Each call advances r, so two snares differ. The tonal body is shorter than the noise, so the mix
// doesn't lengthen the buffer.
Buf Snare(Rng& r) {
    Buf b = NoiseBurst(r, 0.22, 5000, 1800, 0.8, 0.001, 0.06);
    MixInto(b, Thump(0.12, 240, 170, 0.03, 0.04), 0, 0.6);
    return b;
}
// Open and closed hats share the same filter settings; only the length and decay time differ.
Buf Hat(Rng& r, bool open) {
    return NoiseBurst(r, open ? 0.3 : 0.06, 9000, 7000, 1, 0.0005, open ? 0.09 : 0.014, Band::High);
}
// The pitch starts at 1.6 times f and settles on f within 50 ms.
Buf Tom(double f) { return Thump(0.35, f * 1.6, f, 0.05, 0.1); }

// A saw with a square an octave below it, through a low-pass that opens at the attack and closes
// again. With drive and bright at 1 the cutoff falls from 1650 Hz toward 250. The envelope ends 1
// ms before the buffer does, provided the note is longer than 30 ms.
Buf BassNote(double freq, double seconds, double drive, double bright) {
    Buf b(Samples(seconds));
    Osc a, s;
    SVF f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double v = Saw(a.Step(freq)) * 0.7 + Square(s.Step(freq * 0.5)) * 0.4;
        double cut = (250 + 1400 * bright * ExpDecay(t, 0.07)) * (0.8 + 0.2 * drive);
        v = f.Run(v, cut, 1.4).low;
        // drive acts twice, raising the level into the curve and steepening the curve itself, so
        // grit grows quickly with it.
        b[i] = float(Drive(v * drive, 1.0 + drive) * AHR(t, 0.004, seconds - 0.03, 0.025));
    }
    return b;
}

// Attack, hold and release add up to seconds + 0.4, the exact buffer length. The release therefore
// overlaps the next bar's attack and the chords crossfade.
Buf PadNote(double freq, double seconds, double bright) {
    Buf b(Samples(seconds + 0.4));
    Osc o[3];
    OnePoleLP lp1, lp2;
    // A 0.6% detune either way makes the saws beat slowly against each other, at about 1.3 Hz
    // between neighbours on a 220 Hz note.
    const double det[] = {1.0, 1.006, 0.994};
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double v = 0;
        for (int k = 0; k < 3; ++k) v += Saw(o[k].Step(freq * det[k]));
        double cut = 700 + 700 * bright;
        v = lp2.Run(lp1.Run(v, cut), cut);
        b[i] = float(v * AHR(t, 0.25, seconds - 0.25, 0.4) / 3);
    }
    return b;
}

// The decay time scales with the length, so a pluck keeps its shape at any tempo.
Buf Pluck(double freq, double seconds, double bright) {
    Buf b(Samples(seconds));
    Osc o;
    SVF f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double v = Square(o.Step(freq), 0.3);
        v = f.Run(v, 800 + 3500 * bright * ExpDecay(t, 0.05), 1.2).low;
        b[i] = float(v * AD(t, 0.002, seconds * 0.35));
    }
    return b;
}

Buf LeadNote(double freq, double seconds, double bright) {
    Buf b(Samples(seconds));
    Osc o, v2, lfo;
    OnePoleLP lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // Vibrato fades in over the first quarter second, so the attack is on pitch. Both
        // oscillators use the same factor and stay an octave apart.
        double vib = 1 + 0.006 * Sine(lfo.Step(5.5)) * std::min(1.0, t * 4);
        double v = Saw(o.Step(freq * vib)) * 0.6 + Tri(v2.Step(freq * vib * 2)) * 0.3;
        b[i] = float(lp.Run(v, 1800 + 1500 * bright) * AHR(t, 0.015, seconds - 0.1, 0.09));
    }
    return b;
}

// All drum hits draw from r in playing order, so editing a snare or hat pattern changes the noise
// of later hits too. The lead has its own generator and isn't affected.
Buf Render(const Song& s, uint64_t seed) {
    Rng r(seed);
    // At 120 bpm a step is 0.125 s, a bar 2 s and eight bars 16 s.
    const double step = 60.0 / s.bpm / 4;  // sixteenth note
    const double barLen = step * 16;
    Buf mix(Samples(barLen * s.bars), 0);
    // Times come from the bar and step numbers rather than a running sum, so rounding can't build
    // up over the loop.
    auto at = [&](int bar, int st) { return bar * barLen + st * step; };
    auto ch = [](const std::string& p, int i) { return p.empty() ? '.' : p[size_t(i) % p.size()]; };

    const Buf kick = Kick();
    for (int bar = 0; bar < s.bars; ++bar) {
        const int root = s.chords[size_t(bar) % s.chords.size()];
        const bool fill = s.toms && bar == s.bars - 1;
        // Drums, with fresh noise per hit so they don't sound machine-stamped.
        for (int st = 0; st < 16; ++st) {
            char k = ch(s.kick, st), sn = ch(s.snare, st), h = ch(s.hat, st);
            // The fill replaces all drum patterns in the second half of the bar: toms on steps 8,
            // 10, 12 and 14 at 92, 80, 68 and 56 Hz, then a snare on 15.
            if (fill && st >= 8) {
                if (st % 2 == 0) MixWrap(mix, Tom(140 - st * 6), at(bar, st), 0.7 * s.drums);
                if (st == 15) MixWrap(mix, Snare(r), at(bar, st), 0.8 * s.drums);
                continue;
            }
            if (k != '.') MixWrap(mix, kick, at(bar, st), (k == 'x' ? 1.0 : 0.6) * s.drums);
            if (sn != '.') MixWrap(mix, Snare(r), at(bar, st), (sn == 'x' ? 0.75 : 0.3) * s.drums);
            if (h != '.') MixWrap(mix, Hat(r, h == 'O'), at(bar, st), (h == 'o' ? 0.1 : h == 'O' ? 0.14 : 0.18) * s.drums);
        }
        // Bass: note lengths run until the next non-hold step.
        for (int st = 0; st < 16; ++st) {
            char b = ch(s.bass, st);
            // Holds were already counted into the note before them. One that follows a rest or
            // opens a bar is silent, as notes don't tie across bars.
            if (b == '.' || b == '-') continue;
            // "x-----x-o-------" gives notes of 6, 2 and 8 steps.
            int len = 1;
            while (st + len < 16 && ch(s.bass, st + len) == '-') ++len;
            // With key -12 and root 0 this is -36, or 55 Hz. The fifth is a flat 7 semitones, not
            // a scale step, so over some roots it leaves the scale.
            int semis = s.key - 24 + Degree(s.scale, root) + (b == 'o' ? 12 : b == '5' ? 7 : 0);
            MixWrap(mix, BassNote(Note(semis), step * len, s.drive, s.bright), at(bar, st), 0.5 * s.bassGain);
        }
        // Pad: the bar's triad held across the bar.
        if (s.pad)
            for (int k = 0; k < 3; ++k) {
                // Stacking every other degree keeps the triad in the scale: root 5 in minor gives
                // 8, 12 and 15 semitones.
                int semis = s.key + Degree(s.scale, root + 2 * k);
                MixWrap(mix, PadNote(Note(semis), barLen, s.bright), at(bar, 0), 0.22 * s.padGain);
            }
        // Arpeggio climbing the chord over two octaves.
        int tone = 0;
        for (int st = 0; st < 16; ++st) {
            if (ch(s.arp, st) != 'x') continue;
            // The added degrees run 0, 2, 4, 7, 9, 11 and start over. tone counts hits, not steps,
            // so a rest doesn't skip a chord tone.
            int deg = root + 2 * (tone % 3) + 7 * ((tone / 3) % 2);
            ++tone;
            MixWrap(mix, Pluck(Note(s.key + 12 + Degree(s.scale, deg)), step * 1.8, s.bright), at(bar, st),
                    0.16 * s.arpGain);
        }
        // Lead: a seeded walk over chord tones, in eighths with rests; the
        // second half of the loop answers the first.
        if (s.lead) {
            // Bars four apart draw the same numbers, so over a four-chord progression the phrase
            // returns in the second half with only its ending changed.
            Rng lr(seed + uint64_t(bar % 4) * 977);
            for (int st = 0; st < 16; st += 2) {
                if (lr.Uniform() < 0.3) continue;
                int len = lr.Uniform() < 0.3 ? 4 : 2;
                // Uniform() stays below 1, so the offset is 0, 2, 4 or 6: the triad plus its
                // seventh.
                int deg = root + 2 * int(lr.Uniform() * 4);
                if (bar >= s.bars / 2 && st >= 12) deg = root;  // resolve home
                MixWrap(mix, LeadNote(Note(s.key + 12 + Degree(s.scale, deg)), step * len, s.bright),
                        at(bar, st), 0.18 * s.leadGain);
                // A long note also covers the next eighth, so that slot is skipped and the lead
                // doesn't overlap itself within the bar.
                if (len == 4) st += 2;
            }
        }
    }
    return mix;
}

// Master: DC removed and a light glue, run around the loop twice so the
// filter state at the end matches the start; then the music level.
void FinishLoop(Buf& b) {
    OnePoleHP hp;
    for (int pass = 0; pass < 2; ++pass)
        for (float& v : b) {
            // The first pass only warms up the filter and leaves the samples alone, so the second
            // still reads unfiltered input.
            double y = hp.Run(v, 30);
            if (pass == 1) v = float(y);
        }
    double p = Peak(b);
    // Skips a silent loop, which would divide by zero. A peak of 1.2 comes out of the curve near
    // 1.06, so the level has to be set afterwards.
    if (p > 0)
        for (float& v : b) v = float(Drive(v / p * 1.2, 1.3));
    Normalize(b, kMusicPeak);
}

const std::string kFour = "x...x...x...x...", kBack = "....x.......x...", kEights = "x.x.x.x.x.x.x.x.",
                  kSixteens = "xoxoxoxoxoxoxoxo";

// Each entry starts from s = {}, so nothing leaks from the song before and unset fields take the
// defaults in Song.
std::map<std::string, Song> Songs() {
    std::map<std::string, Song> m;
    Song s;
    // Menu: slow and moody, a lead to hum.
    s = {};
    s.bpm = 96, s.key = -12, s.scale = Scale::Minor, s.chords = {0, 5, 2, 6};
    s.kick = "x.........x.....", s.snare = kBack, s.hat = "..x...x...x...x.";
    s.bass = "x-----x-o-------", s.arp = "x.x.x.x.x.x.x.x.", s.lead = true, s.bright = 0.7, s.drums = 0.7;
    m["system_main"] = s;
    // Fights: five moods, one for each stretch of the road.
    s = {};
    s.bpm = 128, s.key = -5, s.chords = {0, 0, 5, 6};
    s.kick = kFour, s.snare = kBack, s.hat = "..x...x...x...x.";
    s.bass = "x.xox.xox.xox.xo", s.arp = "xxxxxxxxxxxxxxxx", s.arpGain = 0.7;
    m["system_fight1"] = s;
    s = {};
    s.bpm = 136, s.key = -7, s.chords = {0, 3, 4, 0}, s.scale = Scale::Dorian;
    s.kick = "x.....x...x.....", s.snare = "....x..x.x..x...", s.hat = kSixteens;
    s.bass = "x-.x-.x-.xo-x-5-", s.arp = "x..x..x..x..x.x.", s.bright = 1.1;
    m["system_fight2"] = s;
    s = {};
    s.bpm = 118, s.key = -2, s.chords = {0, 6, 5, 6};
    s.kick = "x.......x.x.....", s.snare = "........x.......", s.hat = kEights;
    s.bass = "x---x---x---5-o-", s.arp = "x...x...x...x.x.", s.drive = 1.6, s.bright = 0.8;
    m["system_fight3"] = s;
    s = {};
    s.bpm = 140, s.key = -9, s.chords = {0, 5, 3, 4};
    s.kick = kFour, s.snare = "....x.......x..o", s.hat = "x.o.x.o.x.o.x.O.";
    s.bass = "xoxoxoxoxoxoxoxo", s.arp = "x.xx.xx.x.xx.xx.", s.lead = true, s.leadGain = 0.7;
    m["system_fight4"] = s;
    s = {};
    s.bpm = 132, s.key = -3, s.chords = {0, 2, 5, 4};
    s.kick = "x..x..x...x..x..", s.snare = kBack, s.hat = "xxoxxxoxxxoxxxox";
    s.bass = "x..x..x...o..5..", s.arp = "x.x.x.x.x.x.x.x.", s.bright = 1.2;
    m["system_fight5"] = s;
    // Bosses: faster, phrygian, gritty bass and a tom fill to turn the loop.
    const int bossKeys[] = {-7, -5, -10, -8, -4};
    // The boss arrays are parallel and indexed by i, so a new boss needs an entry in each and a
    // higher loop bound.
    const double bossBpm[] = {150, 156, 160, 148, 165};
    const std::vector<int> bossChords[] = {{0, 1, 0, 6}, {0, 0, 1, 5}, {0, 5, 1, 0}, {0, 1, 3, 1}, {0, 6, 1, 0}};
    const std::string bossKick[] = {"x.x...x.x.x...x.", "x...x.x.x...x.x.", kFour, "x.xx..x.x.xx..x.", "xx..x.xxx...x.x."};
    for (int i = 0; i < 5; ++i) {
        s = {};
        s.bpm = bossBpm[i], s.key = bossKeys[i], s.scale = Scale::Phrygian, s.chords = bossChords[i];
        s.kick = bossKick[i], s.snare = kBack, s.hat = i % 2 ? kSixteens : kEights;
        // The third boss has no arpeggio: the empty pattern reads as rests.
        s.bass = i % 2 ? "xoxoxoxoxoxoxoxo" : "xxoxxxoxxxoxx5o5", s.arp = i == 2 ? "" : "x..x..x.x..x..x.";
        s.drive = 2.2, s.bright = 1.1, s.toms = true, s.lead = i >= 3, s.padGain = 0.8;
        m["system_BOSS" + std::to_string(i + 1)] = s;
    }
    // Rage: the fastest and loudest-feeling, all sixteenths.
    const int rageKeys[] = {-6, -4, -8};
    for (int i = 0; i < 3; ++i) {
        s = {};
        // Tempos are 170, 174 and 178 bpm; the last has the shortest step in the table, about 84
        // ms.
        s.bpm = 170 + 4 * i, s.key = rageKeys[i], s.scale = Scale::Minor, s.chords = {0, 0, 6, 5};
        s.kick = i == 1 ? "x.x.x.x.x.x.x.x." : kFour, s.snare = kBack, s.hat = kSixteens;
        s.bass = "xxoxxxoxxxoxxxo5", s.arp = "xxxxxxxxxxxxxxxx", s.lead = true, s.drive = 2.6, s.bright = 1.4;
        s.toms = i == 2, s.pad = i != 1;
        m["system_KillMod" + std::to_string(i + 1)] = s;
    }
    // Shop: bright and bouncy.
    s = {};
    s.bpm = 112, s.key = -4, s.scale = Scale::Major, s.chords = {0, 3, 4, 0};
    s.kick = "x.....x.x.......", s.snare = kBack, s.hat = "..x...x...x...x.";
    s.bass = "x...o...5...o...", s.arp = "x.xx.x.xx.x.x.x.", s.lead = true, s.bright = 1.2, s.drums = 0.7;
    m["system_store_BGM"] = s;
    // Settlement: calm, reflective, almost no drums.
    s = {};
    s.bpm = 88, s.key = -9, s.scale = Scale::Major, s.chords = {0, 5, 3, 4};
    s.kick = "x...............", s.snare = "", s.hat = "....o.......o...";
    s.bass = "x-------5-------", s.arp = "x..x..x..x..x...", s.bright = 0.6, s.drums = 0.5, s.padGain = 1.2;
    m["system_settle_bgm"] = s;
    return m;
}

}  // namespace

// The table is built on the first call. An unknown name leaves out untouched. Renaming a song
// changes its seed, and so its noise and melody.
bool MakeMusic(const std::string& name, Buf& out) {
    static const auto songs = Songs();
    auto it = songs.find(name);
    if (it == songs.end()) return false;
    out = Render(it->second, HashName(name.c_str()));
    FinishLoop(out);
    return true;
}

}  // namespace sfx
