// A loaded sound: its resource name, length and, when a device is open, the
// decoded samples plus a few pitched copies. Owned through shared_ptr by the
// audio system's cache; never plays itself (AudioSource does).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MappedFile;

class AudioClip {
public:
    AudioClip(std::string name, std::string file, double lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Resource path it was loaded by ("sound/voice_rifle").
    const std::string& name() const { return m_name; }
    const std::string& file() const { return m_file; }
    // Seconds of one pass at pitch 1.
    double length() const { return m_length; }

    // Decoded samples for the mixer; null without a device.
    Mix_Chunk* chunk() const { return m_chunk; }
    // Samples resampled for a pitch (1 = the original). Copies are cached by
    // pitch in 1% steps so a weapon firing at a steady rate allocates once.
    Mix_Chunk* ChunkAtPitch(float pitch);
    static constexpr size_t kMaxPitchedCopies = 6;

    // Used by the audio system. `samples`, when given, is the file the chunk
    // reads its samples from in place; it is kept until the chunk is freed.
    void AttachChunk(Mix_Chunk* chunk, double lengthSeconds, std::unique_ptr<MappedFile> samples = nullptr);
    void ReleaseNative();
    // True when the samples are read from the mapped file rather than a copy.
    bool playsFromFile() const { return m_chunk && m_samples; }

private:
    struct Pitched {
        int key = 0;
        uint64_t lastUse = 0;
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> samples;
    };
    std::string m_name;
    std::string m_file;
    double m_length = 0;
    Mix_Chunk* m_chunk = nullptr;
    std::unique_ptr<MappedFile> m_samples;
    std::vector<std::unique_ptr<Pitched>> m_pitched;
    uint64_t m_useCounter = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
