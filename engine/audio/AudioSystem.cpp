#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>

#include "engine/audio/MusicPlayer.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"
#include "engine/core/MappedFile.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace engine {

AudioBackend AudioSystem::s_backend = AudioBackend::None;
bool AudioSystem::s_muted = false;

void AudioSystem::SetMuted(bool muted) {
    s_muted = muted;
    // Music holds its place rather than playing on unheard; effects are short.
    MusicPlayer::SetHeld(muted);
    if (s_backend == AudioBackend::Mixer) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}
int AudioSystem::s_frequency = 0;
int AudioSystem::s_channels = 0;
uint16_t AudioSystem::s_format = 0;
uint64_t AudioSystem::s_playCount = 0;
uint32_t AudioSystem::s_generation = 1;

namespace {

constexpr int kFrequency = 22050;  // every clip we ship is 22050 Hz: no resampling
// Every clip we ship is mono and nothing pans: a mono mix keeps each decoded
// clip at its file's size instead of doubling it (the device spreads it to
// its speakers).
constexpr int kMixChannels = 1;
constexpr int kFirstChannels = 32;

std::unordered_map<std::string, AudioClipPtr>& ClipCache() {
    static std::unordered_map<std::string, AudioClipPtr> cache;
    return cache;
}
std::vector<bool>& Channels() {
    static std::vector<bool> used;
    return used;
}
struct LogRing {
    std::vector<PlayRecord> entries;
    size_t next = 0;
    size_t size = 0;
};
LogRing& Ring() {
    static LogRing ring;
    if (ring.entries.empty()) {
        // Names are pre-sized so recording a play never allocates.
        ring.entries.resize(AudioSystem::kPlayLogSize);
        for (auto& e : ring.entries) e.clip.reserve(64);
    }
    return ring;
}
bool s_sdlAudioUp = false;

std::string LastError() {
    const char* e = Mix_GetError();
    return e && *e ? e : "unknown error";
}

// A WAV whose samples are already in the mix's format plays straight from
// the file's mapped pages: nothing is decoded or copied, and only the sounds
// that play ever become resident (the header is read from the file, not the
// mapping, so loading touches no page). Null when the file needs converting
// or is short of the data its header declares; Mix_LoadWAV then does it.
Mix_Chunk* ChunkInPlace(const std::string& file, const std::optional<WavInfo>& wav, int frequency, int channels,
                        uint16_t format, std::unique_ptr<MappedFile>& samples) {
    const bool asMixed = wav && format == AUDIO_S16LSB && wav->formatTag == 1 && wav->bitsPerSample == 16 &&
                         wav->channels == channels && wav->sampleRate == frequency && wav->dataOffset % 2 == 0 &&
                         wav->declaredBytes == wav->dataBytes && wav->frames > 0;
    if (!asMixed) return nullptr;
    samples = MappedFile::Open(file);
    const uint32_t bytes = uint32_t(wav->frames) * uint32_t(2 * channels);
    if (!samples || !samples->mapped() || samples->size() < wav->dataOffset + bytes) return samples.reset(), nullptr;
    // The mixer only reads a chunk's samples.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(const_cast<uint8_t*>(samples->data() + wav->dataOffset), bytes);
    if (!chunk) samples.reset();
    return chunk;
}

}  // namespace

AudioBackend AudioSystem::Init(bool silent) {
    Shutdown();
    ++s_generation;
    if (silent) {
        s_backend = AudioBackend::Silent;
        Log::Info("Audio: silent");
        return s_backend;
    }
    // Errors left over from earlier calls (PulseAudio probing) must not be
    // mistaken for ours, so clear before each call we report on.
    SDL_ClearError();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no sound device (" + std::string(SDL_GetError()) + "), playing silently");
        s_backend = AudioBackend::Silent;
        return s_backend;
    }
    s_sdlAudioUp = true;
    Mix_Init(MIX_INIT_OGG);
    SDL_ClearError();
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kMixChannels, 1024) != 0) {
        Log::Warning("Audio: no sound device (" + LastError() + "), playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s_sdlAudioUp = false;
        s_backend = AudioBackend::Silent;
        return s_backend;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    s_frequency = freq;
    s_channels = channels;
    s_format = format;
    Mix_AllocateChannels(kFirstChannels);
    Channels().assign(kFirstChannels, false);
    s_backend = AudioBackend::Mixer;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("Audio: " + std::string(driver ? driver : "?") + " " + std::to_string(freq) + " Hz, " +
              std::to_string(channels) + " channels");
    return s_backend;
}

void AudioSystem::Shutdown() {
    MusicPlayer::ReleaseNative();
    // Native samples must go before the mixer closes; the clips themselves
    // may still be held by callers and keep their names and lengths.
    for (auto& [path, clip] : ClipCache()) clip->ReleaseNative();
    ClipCache().clear();
    Channels().clear();
    if (s_backend == AudioBackend::Mixer) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (s_sdlAudioUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_sdlAudioUp = false;
    s_backend = AudioBackend::None;
    s_frequency = s_channels = 0;
    s_format = 0;
    ++s_generation;
}

AudioClipPtr AudioSystem::LoadClip(std::string_view resourcePath) {
    std::string key(resourcePath);
    auto& cache = ClipCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string file = Resources::ResolvePath(resourcePath, ".wav");
    if (file.empty()) file = Resources::ResolvePath(resourcePath, ".ogg");
    if (file.empty()) {
        Log::Warning("Audio: no clip " + key);
        return nullptr;
    }
    return LoadClipFile(file, key);
}

AudioClipPtr AudioSystem::LoadClipFile(const std::string& file, const std::string& name) {
    auto& cache = ClipCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string why;
    auto wav = ReadWavInfo(file, &why);
    AudioClipPtr clip;
    if (s_backend == AudioBackend::Mixer) {
        SDL_ClearError();
        std::unique_ptr<MappedFile> samples;
        Mix_Chunk* chunk = ChunkInPlace(file, wav, s_frequency, s_channels, s_format, samples);
        if (!chunk) chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            Log::Warning("Audio: cannot decode " + file + " (" + LastError() + ")");
            return nullptr;
        }
        int bytesPerFrame = s_channels * int(SDL_AUDIO_BITSIZE(s_format) / 8);
        double length = bytesPerFrame > 0 ? double(chunk->alen) / bytesPerFrame / s_frequency : 0;
        clip = std::make_shared<AudioClip>(name, file, length);
        clip->AttachChunk(chunk, length, std::move(samples));
    } else {
        if (!wav) {
            // Without a device only WAV headers can be timed.
            Log::Warning("Audio: cannot time " + file + " without a device (" + why + ")");
            return nullptr;
        }
        clip = std::make_shared<AudioClip>(name, file, wav->lengthSeconds);
    }
    cache.emplace(name, clip);
    return clip;
}

void AudioSystem::ClearClipCache() {
    for (auto& [path, clip] : ClipCache()) clip->ReleaseNative();
    ClipCache().clear();
}

size_t AudioSystem::cachedClipCount() { return ClipCache().size(); }

double AudioSystem::Now() { return Time::unscaledTime; }

std::vector<PlayRecord> AudioSystem::PlayLog() {
    LogRing& ring = Ring();
    std::vector<PlayRecord> out;
    out.reserve(ring.size);
    size_t first = (ring.next + kPlayLogSize - ring.size) % kPlayLogSize;
    for (size_t i = 0; i < ring.size; ++i) out.push_back(ring.entries[(first + i) % kPlayLogSize]);
    return out;
}

void AudioSystem::ClearPlayLog() {
    Ring().size = 0;
    Ring().next = 0;
    s_playCount = 0;
}

int AudioSystem::AcquireChannel() {
    auto& used = Channels();
    auto it = std::find(used.begin(), used.end(), false);
    if (it != used.end()) {
        *it = true;
        return int(it - used.begin());
    }
    int channel = int(used.size());
    size_t grown = std::max<size_t>(kFirstChannels, used.size() * 2);
    used.resize(grown, false);
    used[size_t(channel)] = true;
    if (s_backend == AudioBackend::Mixer) Mix_AllocateChannels(int(grown));
    return channel;
}

void AudioSystem::ReleaseChannel(int channel) {
    auto& used = Channels();
    if (channel < 0 || size_t(channel) >= used.size()) return;
    if (s_backend == AudioBackend::Mixer) Mix_HaltChannel(channel);
    used[size_t(channel)] = false;
}

int AudioSystem::channelsInUse() {
    auto& used = Channels();
    return int(std::count(used.begin(), used.end(), true));
}

void AudioSystem::RecordPlay(const AudioClip* clip, int channel, bool music, bool loop, float volume, float pitch) {
    static const std::string none = "(none)";
    RecordPlay(clip ? clip->name() : none, channel, music, loop, volume, pitch);
}

void AudioSystem::RecordPlay(const std::string& name, int channel, bool music, bool loop, float volume,
                             float pitch) {
    LogRing& ring = Ring();
    PlayRecord& r = ring.entries[ring.next];
    r.clip.assign(name);
    r.time = Now();
    r.channel = channel;
    r.music = music;
    r.loop = loop;
    r.volume = volume;
    r.pitch = pitch;
    ring.next = (ring.next + 1) % kPlayLogSize;
    ring.size = std::min(ring.size + 1, kPlayLogSize);
    ++s_playCount;
}

}  // namespace engine
