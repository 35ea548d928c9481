// sfxgen: writes every sound and music loop of the game as WAV, plus the
// sound table, and checks generated files by the numbers.
//   sfxgen --out content/sound --table content/config/Table_Sound.json
//   sfxgen --check content/sound        (levels, DC, clipping, loop seams)
//   sfxgen --out DIR --only voice_rifle
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/sfxgen/Catalog.h"
#include "tools/sfxgen/Effects.h"
#include "tools/sfxgen/Music.h"
#include "tools/sfxgen/WavFile.h"

namespace fs = std::filesystem;
using namespace sfx;

namespace {

// Writes one JSON row per catalog entry, in catalog order, so reordering the catalog changes the
// ids. Names go out without JSON escaping, so a catalog name must not contain a quote or a
// backslash.
bool WriteTable(const std::string& file) {
    std::ofstream o(file, std::ios::binary);
    if (!o) return false;
    // Ids are the row numbers as text; the game addresses sounds by position.
    o << "{\n  \"ls\": [\n";
    const auto& c = Catalog();
    for (size_t i = 0; i < c.size(); ++i) {
        o << "    {\"Id\": \"" << i << "\", \"Name\": \"" << c[i].name << "\", \"IsLoop\": "
          << (c[i].loop ? "true" : "false") << "}" << (i + 1 < c.size() ? ",\n" : "\n");
    }
    o << "  ]\n}\n";
    return bool(o);
}

struct Stats {
    double peak = 0, rms = 0, dc = 0, first = 0, last = 0, seam = 0, typicalStep = 0, centroid = 0;
    size_t clipped = 0;
};

// Gathers everything in one pass over the samples. An empty buffer returns all zeros, which Check
// then rejects because the peak is under 0.05.
Stats Measure(const Buf& b) {
    Stats s;
    if (b.empty()) return s;
    double sum = 0, sq = 0, steps = 0;
    size_t zc = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double v = b[i];
        s.peak = std::max(s.peak, std::fabs(v));
        sum += v;
        sq += v * v;
        // 32767 is the largest positive 16-bit value, so samples at full scale in either direction
        // count as clipped.
        if (std::fabs(v) >= 32767.0 / 32768.0) ++s.clipped;
        if (i) {
            steps += std::fabs(v - b[i - 1]);
            // Zero counts as positive here: a step from -0.1 to 0 is a crossing, one from 0 to 0.1
            // is not.
            if ((v >= 0) != (b[i - 1] >= 0)) ++zc;
        }
    }
    s.dc = sum / double(b.size());
    s.rms = std::sqrt(sq / double(b.size()));
    s.first = b.front();
    s.last = b.back();
    // When a loop repeats, the last sample is followed by the first, so this is the size of the
    // jump at the join.
    s.seam = std::fabs(double(b.front()) - b.back());
    s.typicalStep = b.size() > 1 ? steps / double(b.size() - 1) : 0;
    // Zero crossings give a rough brightness without an FFT.
    s.centroid = double(zc) / 2 / (double(b.size()) / kRate);
    return s;
}

// Amplitude 1.0 gives 0 dB and 0.5 about -6 dB. The floor of -180 keeps silence from reaching
// log10(0).
double Db(double v) { return v > 1e-9 ? 20 * std::log10(v) : -180; }

int Check(const std::string& dir) {
    int faults = 0;
    std::printf("%-28s %6s %7s %7s %8s %7s %7s %6s\n", "sound", "secs", "peakdB", "rmsdB", "dc", "edge", "seam",
                "zcHz");
    for (const auto& e : Catalog()) {
        std::string file = (fs::path(dir) / (e.name + ".wav")).string();
        int rate = 0;
        auto b = ReadWav(file, &rate);
        if (!b || rate != kRate) {
            std::printf("%-28s MISSING or not 16-bit %d Hz\n", e.name.c_str(), kRate);
            ++faults;
            continue;
        }
        Stats s = Measure(*b);
        double edge = std::max(std::fabs(s.first), std::fabs(s.last));
        std::printf("%-28s %6.2f %7.1f %7.1f %8.5f %7.4f %7.4f %6.0f%s\n", e.name.c_str(),
                    double(b->size()) / kRate, Db(s.peak), Db(s.rms), s.dc, edge, s.seam, s.centroid,
                    e.loop ? "  loop" : "");
        bool bad = s.clipped > 0 || std::fabs(s.dc) > 0.01 || s.peak < 0.05;
        // Effects start and end at silence; loops join like any other step.
        if (!e.loop && edge > 0.01) bad = true;
        // The allowed jump scales with the loop's own average step: at 0.02 the limit is 4 * 0.02
        // + 0.01 = 0.09. The added 0.01 leaves some room for very smooth loops.
        if (e.loop && (s.seam > 4 * s.typicalStep + 0.01 || s.peak > kMusicPeak + 0.01)) bad = true;
        if (bad) {
            std::printf("  ^ FAULT\n");
            ++faults;
        }
    }
    std::printf("%d fault(s)\n", faults);
    return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, table, check, only;
    // Options come as name and value pairs, so the loop moves two arguments at a time.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--out") out = argv[i + 1];
        else if (a == "--table") table = argv[i + 1];
        else if (a == "--check") check = argv[i + 1];
        else if (a == "--only") only = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (out.empty() && table.empty() && check.empty()) {
        std::fprintf(stderr, "usage: sfxgen [--out DIR] [--table FILE] [--check DIR] [--only NAME]\n");
        return 2;
    }
    // The table is written first, then the sounds, then the check, so a single run can check the
    // files it has just made. A failure in either writing stage returns 1 before the check starts.
    if (!table.empty() && !WriteTable(table)) {
        std::fprintf(stderr, "cannot write %s\n", table.c_str());
        return 1;
    }
    if (!out.empty()) {
        fs::create_directories(out);
        for (const auto& e : Catalog()) {
            // The filter applies to generation alone; Check still goes through the whole catalog.
            if (!only.empty() && e.name != only) continue;
            Buf b;
            bool made = e.loop ? MakeMusic(e.name, b) : MakeEffect(e.name, b);
            if (!made) {
                std::fprintf(stderr, "no recipe for %s\n", e.name.c_str());
                return 1;
            }
            std::string file = (fs::path(out) / (e.name + ".wav")).string();
            if (!WriteWav(file, b)) {
                std::fprintf(stderr, "cannot write %s\n", file.c_str());
                return 1;
            }
        }
    }
    return check.empty() ? 0 : Check(check);
}
