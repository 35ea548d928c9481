#include "engine/audio/WavInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

std::optional<WavInfo> Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return std::nullopt;
}

// Fills the format fields from a "fmt " chunk body; false with a reason.
bool ParseFormat(const uint8_t* f, size_t size, WavInfo& info, std::string* why) {
    if (size < 16) return Fail(why, "truncated fmt chunk"), false;
    info.formatTag = U16(f);
    info.channels = U16(f + 2);
    info.sampleRate = int(U32(f + 4));
    info.bitsPerSample = U16(f + 14);
    // Extensible files carry the real tag at the start of the sub-format GUID.
    if (info.formatTag == 0xFFFE) {
        if (size < 26) return Fail(why, "truncated extensible fmt chunk"), false;
        info.formatTag = U16(f + 24);
    }
    return true;
}

// Checks the format and sets the length from the data chunk; the size is
// clipped to what is really there because crashed writers leave it too big.
std::optional<WavInfo> Finish(WavInfo info, uint32_t declared, size_t offset, uint64_t available,
                              std::string* why) {
    if (info.formatTag != 1 && info.formatTag != 3) return Fail(why, "compressed WAVE data");
    if (info.channels <= 0 || info.sampleRate <= 0 || info.bitsPerSample <= 0 || info.bitsPerSample % 8 != 0)
        return Fail(why, "bad WAVE format fields");
    info.declaredBytes = declared;
    info.dataBytes = uint32_t(std::min<uint64_t>(declared, available));
    info.dataOffset = offset;
    uint32_t frameBytes = uint32_t(info.channels) * uint32_t(info.bitsPerSample / 8);
    info.frames = info.dataBytes / frameBytes;
    info.lengthSeconds = double(info.frames) / info.sampleRate;
    return info;
}

}  // namespace

std::optional<WavInfo> ParseWavHeader(const uint8_t* bytes, size_t size, std::string* why) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return Fail(why, "not a RIFF/WAVE file");
    WavInfo info;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = bytes + pos;
        uint32_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!ParseFormat(chunk + 8, std::min<size_t>(chunkSize, size - body), info, why)) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail(why, "data chunk before fmt chunk");
            return Finish(info, chunkSize, body, size - body, why);
        }
        pos = body + size_t(chunkSize) + (chunkSize & 1);  // chunks are padded to even sizes
    }
    return Fail(why, haveFormat ? "no data chunk" : "no fmt chunk");
}

std::optional<WavInfo> ReadWavInfo(const std::string& file, std::string* why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(why, "cannot open file");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Fail(why, "cannot open file");
    const uint64_t fileSize = uint64_t(st.st_size);
    // One read of the start holds the chunk headers of nearly every file (on
    // the web each read is a call out to the file layer); a chunk header past
    // it is read where it lies, so long music never gets read.
    uint8_t start[512];
    const ssize_t got = ::pread(fd, start, sizeof start, 0);
    if (got < 0) return Fail(why, "cannot read file");
    auto readAt = [&](uint64_t pos, uint8_t* out, size_t n) {
        if (pos + n <= uint64_t(got)) {
            std::memcpy(out, start + pos, n);
            return true;
        }
        return ::pread(fd, out, n, off_t(pos)) == ssize_t(n);
    };
    if (got < 12 || std::memcmp(start, "RIFF", 4) != 0 || std::memcmp(start + 8, "WAVE", 4) != 0)
        return Fail(why, "not a RIFF/WAVE file");
    WavInfo info;
    bool haveFormat = false;
    uint64_t pos = 12;
    uint8_t chunk[8];
    while (pos + 8 <= fileSize && readAt(pos, chunk, 8)) {
        uint32_t chunkSize = U32(chunk + 4);
        uint64_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            uint8_t fmt[40] = {};
            size_t want = std::min<size_t>(chunkSize, sizeof fmt);
            if (!readAt(body, fmt, want)) return Fail(why, "truncated fmt chunk");
            if (!ParseFormat(fmt, want, info, why)) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail(why, "data chunk before fmt chunk");
            return Finish(info, chunkSize, size_t(body), fileSize - body, why);
        }
        pos = body + chunkSize + (chunkSize & 1);
    }
    return Fail(why, haveFormat ? "no data chunk" : "no fmt chunk");
}

}  // namespace engine
