// Reads the format and length of a RIFF/WAVE file from its headers alone, so
// clips can be timed without a sound device. Never decodes or keeps samples.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int formatTag = 0;        // 1 integer PCM, 3 float (extensible resolved)
    uint32_t dataBytes = 0;   // size of the sample data
    uint32_t declaredBytes = 0;  // what the header says (more when the file is cut short)
    size_t dataOffset = 0;    // where the sample data starts in the file
    uint64_t frames = 0;
    double lengthSeconds = 0;
};

// Header bytes (at least up to the "data" chunk header) or absent when they
// are not a playable WAVE file. `why` gets a short reason on failure.
std::optional<WavInfo> ParseWavHeader(const uint8_t* bytes, size_t size, std::string* why = nullptr);
std::optional<WavInfo> ReadWavInfo(const std::string& file, std::string* why = nullptr);

}  // namespace engine
