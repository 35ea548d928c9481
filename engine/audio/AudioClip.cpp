#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/MappedFile.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::string file, double lengthSeconds)
    : m_name(std::move(name)), m_file(std::move(file)), m_length(lengthSeconds) {}

AudioClip::~AudioClip() { ReleaseNative(); }

void AudioClip::AttachChunk(Mix_Chunk* chunk, double lengthSeconds, std::unique_ptr<MappedFile> samples) {
    ReleaseNative();
    m_chunk = chunk;
    m_samples = std::move(samples);
    m_length = lengthSeconds;
}

void AudioClip::ReleaseNative() {
    // Freeing a chunk halts the channels still playing it, so no channel is
    // ever left reading freed samples.
    for (auto& p : m_pitched)
        if (p->chunk) Mix_FreeChunk(p->chunk);
    m_pitched.clear();
    if (m_chunk) Mix_FreeChunk(m_chunk);
    m_chunk = nullptr;
    m_samples.reset();  // only once no chunk reads from it
}

Mix_Chunk* AudioClip::ChunkAtPitch(float pitch) {
    if (!m_chunk) return nullptr;
    int key = int(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100.0f));
    if (key == 100) return m_chunk;
    // Only 16-bit mixes are resampled; anything else plays at its own pitch.
    if (AudioSystem::mixerFormat() != AUDIO_S16SYS || AudioSystem::mixerChannels() <= 0) return m_chunk;
    if (m_chunk->alen < sizeof(int16_t) * size_t(AudioSystem::mixerChannels())) return m_chunk;
    ++m_useCounter;
    for (auto& p : m_pitched)
        if (p->key == key) {
            p->lastUse = m_useCounter;
            return p->chunk;
        }
    std::unique_ptr<Pitched>* slot = nullptr;
    if (m_pitched.size() >= kMaxPitchedCopies) {
        slot = &*std::min_element(m_pitched.begin(), m_pitched.end(),
                                  [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
        Mix_FreeChunk((*slot)->chunk);
        (*slot)->chunk = nullptr;
    } else {
        m_pitched.push_back(std::make_unique<Pitched>());
        slot = &m_pitched.back();
    }
    Pitched& p = **slot;
    p.key = key;
    p.lastUse = m_useCounter;

    // Linear resampling: a higher pitch reads the source faster, so the copy
    // is shorter and higher, as a sped-up tape would be.
    const int ch = AudioSystem::mixerChannels();
    const auto* src = reinterpret_cast<const int16_t*>(m_chunk->abuf);
    const size_t srcFrames = m_chunk->alen / (sizeof(int16_t) * size_t(ch));
    const double step = key / 100.0;
    const size_t outFrames = std::max<size_t>(1, size_t(double(srcFrames) / step));
    p.samples.assign(outFrames * size_t(ch) * sizeof(int16_t), 0);
    auto* dst = reinterpret_cast<int16_t*>(p.samples.data());
    for (size_t i = 0; i < outFrames; ++i) {
        double at = double(i) * step;
        size_t i0 = std::min(size_t(at), srcFrames - 1);
        size_t i1 = std::min(i0 + 1, srcFrames - 1);
        double f = at - double(i0);
        for (int c = 0; c < ch; ++c) {
            double v = src[i0 * ch + c] * (1 - f) + src[i1 * ch + c] * f;
            dst[i * ch + c] = int16_t(std::lround(v));
        }
    }
    p.chunk = Mix_QuickLoad_RAW(p.samples.data(), Uint32(p.samples.size()));
    return p.chunk ? p.chunk : m_chunk;
}

}  // namespace engine
