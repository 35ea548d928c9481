// Writes small WAV files for the audio tests: a tone of a given length and
// format, plus raw header bytes for the malformed cases.
#pragma once
#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fixture {

// The low byte goes first because WAV fields are little-endian, and shifting gives that order on
// any host: 0x1234 is appended as 34 12.
inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
// Copies exactly four characters and no terminator, so `t` must hold at least four; short names
// carry their own space, as in "fmt ".
inline void PutTag(std::vector<uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}

struct WavSpec {
    int rate = 22050;
    int channels = 1;
    int bits = 16;
    uint16_t tag = 1;          // 0xFFFE writes an extensible header
    uint16_t subTag = 1;
    double seconds = 0.5;
    bool extraChunk = false;   // an odd-sized "LIST" chunk before "data"
    int extraChunkSize = 3;    // its size (odd sizes are padded to even)
    int64_t declaredExtra = 0; // added to the data size in the header
};

// Builds the whole file in memory. With the defaults, 0.5 s at 22050 Hz gives 11025 frames of 2
// bytes, so 22050 data bytes follow a 44-byte header. `bits` alone picks how samples are stored,
// while `tag` is written as given, so the caller has to pair the two.
inline std::vector<uint8_t> MakeWav(const WavSpec& s) {
    const uint32_t frames = uint32_t(std::lround(s.seconds * s.rate));
    const uint32_t bytes = frames * uint32_t(s.channels * s.bits / 8);
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // Holds the place of the RIFF size, which is known only once everything has been appended.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    const bool ext = s.tag == 0xFFFE;
    Put32(b, ext ? 40 : 16);
    Put16(b, s.tag);
    Put16(b, uint16_t(s.channels));
    Put32(b, uint32_t(s.rate));
    Put32(b, uint32_t(s.rate * s.channels * s.bits / 8));
    Put16(b, uint16_t(s.channels * s.bits / 8));
    Put16(b, uint16_t(s.bits));
    if (ext) {
        // The 22 counts what follows in the extension: 2 bytes of valid bits, 4 of channel mask
        // and 16 of subformat, whose first two are `subTag`. With this 2-byte count and the basic
        // 16 bytes that makes the 40 declared above.
        Put16(b, 22);
        Put16(b, uint16_t(s.bits));
        Put32(b, 0);
        Put16(b, s.subTag);
        for (int i = 0; i < 14; ++i) b.push_back(0);
    }
    if (s.extraChunk) {
        PutTag(b, "LIST");
        Put32(b, uint32_t(s.extraChunkSize));
        for (int i = 0; i < s.extraChunkSize; ++i) b.push_back(uint8_t('a' + i % 26));
        // The pad byte is not counted in the chunk's own size: the default chunk declares 3 but
        // takes up 4 bytes after its header.
        if (s.extraChunkSize % 2) b.push_back(0);  // padded to even
    }
    PutTag(b, "data");
    // The sum is done in signed 64 bits so that a negative extra can shrink the size: 22050 with
    // -50 declares 22000. The samples written below stay the same.
    Put32(b, uint32_t(int64_t(bytes) + s.declaredExtra));
    for (uint32_t i = 0; i < frames; ++i) {
        double v = 0.3 * std::sin(2 * M_PI * 440.0 * i / s.rate);
        for (int c = 0; c < s.channels; ++c) {
            // 8-bit samples are unsigned around a midpoint of 128, so the 0.3 peak lands at 166
            // and the trough at 89; 16-bit ones are signed around zero.
            if (s.bits == 8) b.push_back(uint8_t(128 + v * 127));
            else if (s.bits == 16) Put16(b, uint16_t(int16_t(v * 32767)));
            else {
                float f = float(v);
                uint32_t u;
                std::memcpy(&u, &f, 4);
                Put32(b, u);
            }
        }
    }
    // The size leaves out the "RIFF" tag and the size field itself. It comes from the real buffer,
    // so `declaredExtra` never alters it.
    uint32_t riff = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + size_t(i)] = uint8_t(riff >> (8 * i));
    return b;
}

// The stream is closed when the function returns, so the caller can open the returned path at
// once. An existing file is overwritten.
inline std::string WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

}  // namespace fixture
