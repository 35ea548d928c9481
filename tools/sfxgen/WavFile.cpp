/*
 * Saves float samples as a 16-bit mono PCM WAV and loads 16-bit WAV files back as floats. Numbers
 * go through Put and Get a byte at a time, lowest first, so the format doesn't depend on the
 * machine's byte order.
 */
#include "tools/sfxgen/WavFile.h"

#include <cstring>
#include <fstream>

namespace sfx {
namespace {
void Put(std::ofstream& o, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) o.put(char((v >> (8 * i)) & 0xFF));
}
// The caller must check that the range is inside d. The uint8_t cast stops a negative char from
// setting the higher bits.
uint32_t Get(const std::vector<char>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(d[at + size_t(i)])) << (8 * i);
    return v;
}
}  // namespace

bool WriteWav(const std::string& file, const Buf& samples, int rate) {
    std::ofstream o(file, std::ios::binary);
    if (!o) return false;
    const uint32_t bytes = uint32_t(samples.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 of header plus the data.
    Put(o, 36 + bytes, 4);
    o.write("WAVEfmt ", 8);
    Put(o, 16, 4);
    Put(o, 1, 2);  // PCM
    Put(o, 1, 2);  // mono
    Put(o, uint32_t(rate), 4);
    Put(o, uint32_t(rate * 2), 4);
    Put(o, 2, 2);
    Put(o, 16, 2);
    o.write("data", 4);
    Put(o, bytes, 4);
    for (float v : samples) {
        // Round, never wrap: the master stages keep peaks under full scale.
        double s = std::clamp(double(v), -1.0, 1.0) * 32767.0;
        Put(o, uint32_t(uint16_t(int16_t(std::lround(s)))), 2);
    }
    return bool(o);
}

std::optional<Buf> ReadWav(const std::string& file, int* rate) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4))
        return std::nullopt;
    int channels = 0, bits = 0;
    for (size_t p = 12; p + 8 <= d.size();) {
        uint32_t size = Get(d, p + 4, 4);
        // The 24 bytes are the chunk header and 16 bytes of fields, which keeps the reads below in
        // range.
        if (!std::memcmp(d.data() + p, "fmt ", 4) && p + 24 <= d.size()) {
            channels = int(Get(d, p + 10, 2));
            if (rate) *rate = int(Get(d, p + 12, 4));
            bits = int(Get(d, p + 22, 2));
        } else if (!std::memcmp(d.data() + p, "data", 4)) {
            // Also rejects a data chunk that comes before fmt, since bits is still 0.
            if (bits != 16 || channels < 1) return std::nullopt;
            // Limited to the bytes present, so a cut-off file yields what it has. Only the first
            // channel of each frame is kept.
            size_t n = std::min<size_t>(size, d.size() - p - 8) / (2 * size_t(channels));
            Buf out(n);
            for (size_t i = 0; i < n; ++i)
                out[i] = float(int16_t(Get(d, p + 8 + i * 2 * size_t(channels), 2)) / 32768.0);
            return out;
        }
        // Chunks are padded to even length: a size of 5 advances 14 bytes.
        p += 8 + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace sfx
