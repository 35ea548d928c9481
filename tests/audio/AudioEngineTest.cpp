// The sound engine: WAV timing without a device, the silent backend's state
// by the clock, the play log, and SDL_mixer on the dummy driver.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/WavInfo.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "tests/audio/WavFixture.h"
#include "tests/LogCapture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A content dir with a few clips; every test starts silent at clock 0.
class AudioEngine : public ::testing::Test {
protected:
    // The log sink goes in last, after g_lines is emptied, so lines written while the audio system
    // starts never count in a test that checks g_lines.size().
    void SetUp() override {
        // One folder per process: ctest runs these cases side by side.
        dir = fs::path(LS_BINARY_DIR) / ("audio_engine_content_" + std::to_string(::getpid()));
        // A killed run skips TearDown, and process ids come round again, so a folder of this name
        // may still hold old clips.
        fs::remove_all(dir);
        fixture::WriteFile(dir / "sound/half.wav", fixture::MakeWav({.seconds = 0.5}));
        fixture::WriteFile(dir / "sound/second.wav", fixture::MakeWav({.seconds = 1.0}));
        // Twelve bytes carry the RIFF and WAVE tags and then stop. The file gets past a signature
        // check and fails only because no chunk follows.
        fixture::WriteFile(dir / "sound/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
        Paths::SetContentDir(dir.string());
        Time::Reset();
        // Passing true asks for the silent backend, which needs no device. Tests that want the
        // mixer call Init(false) over this running system, without a Shutdown in between.
        AudioSystem::Init(true);
        AudioSystem::ClearPlayLog();
        g_lines.clear();
        Log::SetSink(Capture);
    }
    void TearDown() override {
        // The sink is removed before Shutdown, so closing lines do not reach g_lines.
        Log::SetSink(nullptr);
        AudioSystem::Shutdown();
        Time::Reset();
        std::error_code ec;
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir, ec);
    }
    // Sets an absolute time in seconds; it does not add to the clock. Silent sources work out
    // their state from this value when asked, so no frame or update call is needed after it.
    static void At(double t) { Time::unscaledTime = t; }
    fs::path dir;
};

}  // namespace

// ---------------------------------------------------------------- WAV headers

struct WavCase {
    const char* what;
    fixture::WavSpec spec;
    // Expected play time in seconds. It is written out separately from spec because a header may
    // declare more data than the file holds.
    double length;
};

// Each layout goes through both entry points, bytes in memory and a file on disk. They must agree
// on the length and on where the samples begin.
TEST(WavInfo, ReadsLengthFromHeadersOfEveryPcmLayout) {
    // The last rows pin the hard cases. A chunk of 5001 bytes pushes the data header past the
    // first 5000 bytes, so reading one small block from the front is not enough, and its odd size
    // needs the RIFF pad byte. With declaredExtra the header promises 100000 bytes that are not
    // there, and the length must still be 0.4, taken from the bytes present.
    const WavCase cases[] = {
        {"16-bit mono", {.seconds = 0.5}, 0.5},
        {"16-bit stereo 44.1k", {.rate = 44100, .channels = 2, .seconds = 0.25}, 0.25},
        {"8-bit", {.bits = 8, .seconds = 0.1}, 0.1},
        {"float extensible", {.bits = 32, .tag = 0xFFFE, .subTag = 3, .seconds = 0.2}, 0.2},
        {"odd chunk before data", {.seconds = 0.3, .extraChunk = true}, 0.3},
        {"data header far into the file", {.seconds = 0.3, .extraChunk = true, .extraChunkSize = 5001}, 0.3},
        {"data size larger than the file", {.seconds = 0.4, .declaredExtra = 100000}, 0.4},
    };
    for (const auto& c : cases) {
        auto bytes = fixture::MakeWav(c.spec);
        auto fromBytes = ParseWavHeader(bytes.data(), bytes.size());
        ASSERT_TRUE(fromBytes) << c.what;
        // A tolerance of 1e-4 seconds is about two frames at 22050 Hz and four at 44100 Hz, so
        // losing even a small block of samples fails.
        EXPECT_NEAR(fromBytes->lengthSeconds, c.length, 1e-4) << c.what;
        // One file name serves all the cases in turn; each pass overwrites it before reading it
        // back.
        auto file = fixture::WriteFile(fs::path(LS_BINARY_DIR) / "wavinfo_case.wav", bytes);
        auto fromFile = ReadWavInfo(file);
        ASSERT_TRUE(fromFile) << c.what;
        EXPECT_NEAR(fromFile->lengthSeconds, c.length, 1e-4) << c.what;
        EXPECT_EQ(fromFile->channels, c.spec.channels) << c.what;
        // Sample readers seek to dataOffset, so a difference between the two paths would mean
        // reading header bytes as sound.
        EXPECT_EQ(fromFile->dataOffset, fromBytes->dataOffset) << c.what;
    }
}

TEST(WavInfo, RejectsWhatIsNotPlayablePcm) {
    auto adpcm = fixture::MakeWav({.tag = 2});
    auto noData = fixture::MakeWav({});
    // The 12-byte RIFF header, the 8-byte chunk header and 16 bytes of format fields add up to 36,
    // so the format is valid and only the data is absent.
    noData.resize(36);  // cut right after the fmt chunk
    std::vector<uint8_t> notRiff = {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0};
    struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {{"compressed", adpcm}, {"no data chunk", noData}, {"not RIFF", notRiff}, {"empty", {}}};
    for (const auto& c : cases) {
        std::string why;
        // For the empty case data() may be null with a size of 0, so the parser has to look at the
        // size before it touches a byte.
        EXPECT_FALSE(ParseWavHeader(c.bytes.data(), c.bytes.size(), &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        auto file = fixture::WriteFile(fs::path(LS_BINARY_DIR) / "wavinfo_bad.wav", c.bytes);
        // The reason argument is optional: here it is left out, and the result alone must say no.
        EXPECT_FALSE(ReadWavInfo(file)) << c.what;
    }
    // A file that cannot be opened gives an empty result, just like a bad one, so callers need a
    // single check.
    EXPECT_FALSE(ReadWavInfo((fs::path(LS_BINARY_DIR) / "no_such.wav").string()));
}

// ------------------------------------------------------------- silent backend

TEST_F(AudioEngine, ClipPlaysForItsLengthOfClockTime) {
    // Clips are asked for by their path under the content folder, without the .wav ending.
    auto clip = AudioSystem::LoadClip("sound/half");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5, 1e-4);
    AudioSource src;
    src.SetClip(clip);
    At(10.0);
    // Started at 10.0 with 0.5 seconds to run, the clip ends at 10.5. The checks at 10.4 and 10.6
    // sit on either side. Starting away from zero shows that the end is measured from Play, not
    // from the start of the clock.
    src.Play();
    At(10.4);
    EXPECT_TRUE(src.IsPlaying());
    At(10.6);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioEngine, LoopKeepsPlayingUntilStopped) {
    AudioSource src;
    src.SetClip(AudioSystem::LoadClip("sound/half"));
    src.SetLoop(true);
    src.Play();
    // By 7.3 the half-second clip has gone round fourteen times and is inside its fifteenth pass.
    At(7.3);
    EXPECT_TRUE(src.IsPlaying());
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
    // Play after Stop starts over from the beginning.
    src.SetLoop(false);
    // Restarted at 7.3 without the loop, it must end at 7.8. Had it kept its old place in the
    // pass, 0.3 seconds in, it would end at 7.5 and the check at 7.7 would fail.
    src.Play();
    At(7.7);
    EXPECT_TRUE(src.IsPlaying());
    At(7.9);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioEngine, PauseHoldsThePlaceUntilUnpaused) {
    AudioSource src;
    src.SetClip(AudioSystem::LoadClip("sound/half"));
    src.Play();
    At(0.3);
    // Pausing at 0.3 leaves 0.2 seconds of the clip. Unpaused at 5.0 it therefore ends at 5.2,
    // between the checks at 5.15 and 5.25; the 4.7 seconds spent paused do not count.
    src.Pause();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_TRUE(src.IsPaused());
    At(5.0);
    src.UnPause();
    EXPECT_TRUE(src.IsPlaying());
    At(5.15);
    EXPECT_TRUE(src.IsPlaying());
    At(5.25);
    EXPECT_FALSE(src.IsPlaying());
    // Running out after a pause must clear the paused state too: a finished source is neither
    // playing nor paused.
    EXPECT_FALSE(src.IsPaused());
}

TEST_F(AudioEngine, PausingAFinishedSourceDoesNotRevive_It) {
    AudioSource src;
    src.SetClip(AudioSystem::LoadClip("sound/half"));
    src.Play();
    At(1.0);
    // The clip ended at 0.5, half a second before this call. Pause has to notice that from the
    // clock; if it simply recorded a pause, UnPause would bring a dead sound back.
    src.Pause();
    src.UnPause();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_FALSE(src.IsPaused());
}

TEST_F(AudioEngine, PitchChangesHowLongAPassLasts) {
    AudioSource src;
    src.SetClip(AudioSystem::LoadClip("sound/second"));
    // At double pitch the one-second clip lasts 1.0 / 2 = 0.5 seconds, hence the checks at 0.45
    // and 0.55.
    src.SetPitch(2.0f);
    src.Play();
    At(0.45);
    EXPECT_TRUE(src.IsPlaying());
    At(0.55);
    EXPECT_FALSE(src.IsPlaying());
    // Nonsense pitches fall back to normal rather than dividing by zero.
    src.SetPitch(0.0f);
    EXPECT_EQ(src.pitch(), 1.0f);
}

TEST_F(AudioEngine, VolumeIsClampedAndMuteKeepsIt) {
    AudioSource src;
    src.SetClip(AudioSystem::LoadClip("sound/half"));
    // Volume is held within 0 to 1: 1.7 becomes 1 and -2 becomes 0.
    src.SetVolume(1.7f);
    EXPECT_EQ(src.volume(), 1.0f);
    src.SetVolume(-2.0f);
    EXPECT_EQ(src.volume(), 0.0f);
    src.SetVolume(0.6f);
    src.SetMute(true);
    // The getter returns the volume that was set, not what is heard, so unmuting has a value to go
    // back to.
    EXPECT_EQ(src.volume(), 0.6f);
    src.Play();
    src.SetMute(false);
    // Playing again while the first pass is still running is a fresh start, and it gets its own
    // log entry with the volume of that moment.
    src.Play();
    auto log = AudioSystem::PlayLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].volume, 0.0f);  // what was heard while muted
    EXPECT_EQ(log[1].volume, 0.6f);
    // A muted source still runs its course: muting is not stopping.
    EXPECT_TRUE(src.IsPlaying());
}

TEST_F(AudioEngine, DisabledSourceStopsAndIgnoresPlay) {
    AudioSource src;
    src.SetClip(AudioSystem::LoadClip("sound/half"));
    src.Play();
    // Disabling acts at once on a sound already playing, not just on later calls.
    src.SetEnabled(false);
    EXPECT_FALSE(src.IsPlaying());
    src.Play();
    EXPECT_FALSE(src.IsPlaying());
    // Only the first Play counts. The refused one never reaches the audio system, so it is neither
    // logged nor counted.
    EXPECT_EQ(AudioSystem::playCount(), 1u);
    src.SetEnabled(true);
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
}

TEST_F(AudioEngine, SourceWithoutClipPlaysNothing) {
    AudioSource src;
    src.Play();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(AudioSystem::playCount(), 0u);
}

TEST_F(AudioEngine, PlayLogKeepsTheNewestInOrder) {
    AudioSource a, b;
    a.SetClip(AudioSystem::LoadClip("sound/half"));
    b.SetClip(AudioSystem::LoadClip("sound/second"));
    b.SetLoop(true);
    At(1.0);
    a.Play();
    At(2.0);
    b.Play();
    auto log = AudioSystem::PlayLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "sound/half");
    EXPECT_EQ(log[0].time, 1.0);
    EXPECT_FALSE(log[0].loop);
    EXPECT_EQ(log[1].clip, "sound/second");
    EXPECT_TRUE(log[1].loop);
    // a ran out at 1.5, before b started at 2.0, yet their channels differ: a source holds on to
    // its channel after its clip ends.
    EXPECT_NE(log[0].channel, log[1].channel);

    // These plays overfill the log by 12 entries, counting the two above. The oldest ones fall
    // out, and the size stays at kPlayLogSize.
    for (size_t i = 0; i < AudioSystem::kPlayLogSize + 10; ++i) a.Play();
    log = AudioSystem::PlayLog();
    EXPECT_EQ(log.size(), AudioSystem::kPlayLogSize);
    EXPECT_EQ(log.back().clip, "sound/half");
    // The counter is not bounded like the log: 2 plays above plus kPlayLogSize + 10 here make
    // kPlayLogSize + 12.
    EXPECT_EQ(AudioSystem::playCount(), AudioSystem::kPlayLogSize + 12);
}

TEST_F(AudioEngine, ClipsAreCachedAndMissingOnesAreReportedOnce) {
    auto a = AudioSystem::LoadClip("sound/half");
    // Pointer equality is the point: both callers share one loaded clip.
    EXPECT_EQ(a, AudioSystem::LoadClip("sound/half"));
    EXPECT_EQ(AudioSystem::LoadClip("sound/nothing"), nullptr);
    EXPECT_EQ(AudioSystem::LoadClip("sound/broken"), nullptr);
    // Each failed load writes exactly one line and the good ones write none, so two failures mean
    // two lines, in call order.
    ASSERT_EQ(g_lines.size(), 2u);
    EXPECT_NE(g_lines[0].find("sound/nothing"), std::string::npos);
    EXPECT_NE(g_lines[1].find("broken"), std::string::npos);
}

TEST_F(AudioEngine, ChannelsAreReusedAfterASourceGoes) {
    int first;
    {
        AudioSource a;
        a.SetClip(AudioSystem::LoadClip("sound/half"));
        a.Play();
        // The number is kept past the block, where the source's destructor gives its channel back.
        first = a.channel();
        EXPECT_EQ(AudioSystem::channelsInUse(), 1);
    }
    EXPECT_EQ(AudioSystem::channelsInUse(), 0);
    // Held by pointer, each source stays at one address while the vector grows, so none is moved
    // or copied while it plays.
    std::vector<std::unique_ptr<AudioSource>> many;
    for (int i = 0; i < 80; ++i) {
        many.push_back(std::make_unique<AudioSource>());
        many.back()->SetClip(AudioSystem::LoadClip("sound/half"));
        many.back()->Play();
    }
    // The first new source gets the number just freed. With 80 live at once, each must still have
    // a channel of its own.
    EXPECT_EQ(many.front()->channel(), first);
    EXPECT_EQ(AudioSystem::channelsInUse(), 80);
    for (auto& s : many) EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioEngine, SilentMusicLoopsPausesAndStops) {
    auto track = MusicPlayer::Load("sound/half");
    ASSERT_TRUE(track);
    MusicPlayer::Play(track, true);
    At(3.0);
    EXPECT_TRUE(MusicPlayer::IsPlaying());
    MusicPlayer::Pause();
    EXPECT_FALSE(MusicPlayer::IsPlaying());
    EXPECT_TRUE(MusicPlayer::IsPaused());
    // Resuming is not a new play: the log at the end holds two entries, one for each call to Play.
    MusicPlayer::Resume();
    EXPECT_TRUE(MusicPlayer::IsPlaying());
    MusicPlayer::Stop();
    EXPECT_FALSE(MusicPlayer::IsPlaying());
    // Started at 3.0 for a single pass, the track is over at 3.5, so 3.6 finds it silent.
    MusicPlayer::Play(track, false);
    At(3.6);
    EXPECT_FALSE(MusicPlayer::IsPlaying());
    auto log = AudioSystem::PlayLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].music);
    MusicPlayer::SetVolume(3.0f);
    EXPECT_EQ(MusicPlayer::volume(), 1.0f);
}

// ------------------------------------------------------ device and fallback

namespace {
// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. The name is kept as a bare pointer, so it must outlive the guard, as a string
    // literal does.
    EnvGuard(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old, m_had = true;
        setenv(name, value, 1);
    }
    // Runs when the test body ends, before the fixture's TearDown, so the audio system is shut
    // down with the old value already back in place.
    ~EnvGuard() { m_had ? setenv(m_name, m_old.c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::string m_old;
    // Tells a variable that was set but empty from one that was not set at all; the first is
    // restored, the second removed.
    bool m_had = false;
};
}  // namespace

TEST_F(AudioEngine, FallsBackToSilentWithOneLineWhenNoDeviceOpens) {
    // SDL reads the variable when audio is opened, so the guard has to stand before Init.
    EnvGuard env("SDL_AUDIODRIVER", "no_such_driver");
    g_lines.clear();
    EXPECT_EQ(AudioSystem::Init(false), AudioBackend::Silent);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find("playing silently"), std::string::npos);
    // And the game carries on: sounds keep their timing.
    AudioSource src;
    src.SetClip(AudioSystem::LoadClip("sound/half"));
    src.Play();
    At(0.4);
    EXPECT_TRUE(src.IsPlaying());
    At(0.6);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioEngine, MixerOnDummyDriverPlaysAndStops) {
    EnvGuard env("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(AudioSystem::Init(false), AudioBackend::Mixer);
    auto clip = AudioSystem::LoadClip("sound/second");
    ASSERT_TRUE(clip);
    ASSERT_NE(clip->chunk(), nullptr);
    EXPECT_NEAR(clip->length(), 1.0, 0.01);
    AudioSource src;
    src.SetClip(clip);
    // The mixer runs in real time here and At has no hold on it. Looping keeps the clip from
    // ending between two checks on a slow machine.
    src.SetLoop(true);
    src.SetVolume(0.5f);
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    src.Pause();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_TRUE(src.IsPaused());
    src.UnPause();
    EXPECT_TRUE(src.IsPlaying());
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());

    auto track = MusicPlayer::Load("sound/second");
    ASSERT_TRUE(track);
    MusicPlayer::Play(track, true);
    EXPECT_TRUE(MusicPlayer::IsPlaying());
    MusicPlayer::Stop();
    EXPECT_FALSE(MusicPlayer::IsPlaying());
}

// The dummy driver drains the stream in real time, so these wait for it.
TEST_F(AudioEngine, MixerStreamsMusicLoopsItAndHoldsItWithoutLosingAPause) {
    EnvGuard env("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(AudioSystem::Init(false), AudioBackend::Mixer);
    fixture::WriteFile(dir / "sound/short.wav", fixture::MakeWav({.seconds = 0.1}));
    auto track = MusicPlayer::Load("sound/short");
    ASSERT_TRUE(track && track->native());
    EXPECT_EQ(AudioSystem::cachedClipCount(), 0u);  // nothing decoded ahead
    // Polls every 10 ms, up to 500 times, so about 5 seconds at most. The condition is asked once
    // more at the end, so a timeout returns false instead of hanging.
    auto waitUntil = [](auto done) {
        for (int i = 0; i < 500 && !done(); ++i) SDL_Delay(10);
        return done();
    };
    MusicPlayer::Play(track, false);
    const Uint32 start = SDL_GetTicks();
    ASSERT_TRUE(waitUntil([] { return !MusicPlayer::IsPlaying(); })) << "a one-pass track never ended";
    // The pass is measured, not taken as 0.1 seconds, since buffering can make it longer. The wait
    // below is three such passes, or 300 ms if that is more, which is enough to catch a loop that
    // ends early.
    const Uint32 pass = SDL_GetTicks() - start;
    MusicPlayer::Play(track, true);
    SDL_Delay(std::max<Uint32>(3 * pass, 300));
    EXPECT_TRUE(MusicPlayer::IsPlaying()) << "a looping track ended after one pass";

    MusicPlayer::Pause();
    // This asks SDL_mixer itself, so it checks the real stream and not just what MusicPlayer
    // remembers.
    EXPECT_TRUE(Mix_PausedMusic());
    // Muting and unmuting stands for the app leaving and coming back. Two reasons to hold the
    // stream can overlap, and lifting one must not lift the other.
    AudioSystem::SetMuted(true);
    AudioSystem::SetMuted(false);
    EXPECT_TRUE(MusicPlayer::IsPaused());
    EXPECT_TRUE(Mix_PausedMusic()) << "the app coming back resumed music the game had paused";
    MusicPlayer::Resume();
    EXPECT_FALSE(Mix_PausedMusic());
    AudioSystem::SetMuted(true);
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(MusicPlayer::IsPlaying());  // held, not stopped
    AudioSystem::SetMuted(false);
    EXPECT_FALSE(Mix_PausedMusic());
    MusicPlayer::Stop();
}

TEST_F(AudioEngine, MusicThatIsMissingOrBrokenIsAbsentWithALineNamingIt) {
    struct Case {
        const char* path;
        const char* named;
    };
    for (bool mixer : {false, true}) {
        EnvGuard env("SDL_AUDIODRIVER", "dummy");
        // Init takes true for silent, hence the negation. Both backends must refuse the same
        // files, though only one of them opens music through SDL_mixer.
        ASSERT_EQ(AudioSystem::Init(!mixer), mixer ? AudioBackend::Mixer : AudioBackend::Silent);
        for (const Case& c : {Case{"sound/nothing", "sound/nothing"}, Case{"sound/broken", "broken.wav"}}) {
            g_lines.clear();
            EXPECT_EQ(MusicPlayer::Load(c.path), nullptr) << c.path;
            // The lines are cleared before each load, so the count belongs to that load alone.
            ASSERT_EQ(g_lines.size(), 1u) << c.path;
            EXPECT_NE(g_lines[0].find(c.named), std::string::npos) << g_lines[0];
        }
    }
}

TEST_F(AudioEngine, PitchedCopiesAreResampledCachedAndBounded) {
    EnvGuard env("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(AudioSystem::Init(false), AudioBackend::Mixer);
    auto clip = AudioSystem::LoadClip("sound/second");
    ASSERT_TRUE(clip && clip->chunk());
    // At normal pitch the original chunk itself comes back; no copy is made.
    EXPECT_EQ(clip->ChunkAtPitch(1.0f), clip->chunk());
    Mix_Chunk* fast = clip->ChunkAtPitch(2.0f);
    ASSERT_NE(fast, clip->chunk());
    EXPECT_EQ(clip->ChunkAtPitch(2.001f), fast);  // same 1% step
    // Ten pitches from 1.1 to 2.0 fall on ten different steps and may push out the copy that fast
    // points to. The test therefore does not use fast after this loop and asks for the chunk
    // again.
    for (int i = 0; i < 10; ++i) clip->ChunkAtPitch(1.1f + 0.1f * i);
    // Still valid after many pitches: the oldest copy was dropped, not leaked.
    EXPECT_NE(clip->ChunkAtPitch(2.0f), nullptr);
    AudioSource src;
    src.SetClip(clip);
    src.SetPitch(2.0f);
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
}

TEST_F(AudioEngine, ShutdownLeavesHeldClipsSafe) {
    EnvGuard env("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(AudioSystem::Init(false), AudioBackend::Mixer);
    auto clip = AudioSystem::LoadClip("sound/half");
    AudioSource src;
    src.SetClip(clip);
    src.Play();
    // Closes the device while a source is playing and the test still holds the clip. The clip
    // object survives with its length, but its chunk is gone.
    AudioSystem::Shutdown();
    EXPECT_EQ(clip->chunk(), nullptr);
    EXPECT_NEAR(clip->length(), 0.5, 0.01);
    // A source from the closed device works again on the next one.
    AudioSystem::Init(true);
    // The held clip has no chunk any more, but the silent backend needs only its length.
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
}

// ------------------------------------------------------- samples in place

namespace {

struct InPlaceCase {
    const char* what;
    fixture::WavSpec spec;
    // Whether the clip is expected to play straight from the mapped file.
    bool fromFile;
};

// Copies the samples out so that comparing two chunks checks both their length and every byte.
std::vector<uint8_t> ChunkBytes(const Mix_Chunk* c) { return {c->abuf, c->abuf + c->alen}; }

}  // namespace

// A file already in the mix's format is played from its mapping; any other
// is converted as before. Either way the mixer gets the samples decoding the
// file gives.
TEST_F(AudioEngine, EffectsInTheMixFormatPlayFromTheirFileWithTheSamplesDecodingGives) {
    EnvGuard env("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(AudioSystem::Init(false), AudioBackend::Mixer);
    // The expected fromFile values hold only for a mix of 22050 Hz mono, so the test stops here if
    // the device opened differently.
    ASSERT_EQ(AudioSystem::mixerFrequency(), 22050);
    ASSERT_EQ(AudioSystem::mixerChannels(), 1);
    const InPlaceCase cases[] = {
        {"mono 16-bit at the mix rate", {.seconds = 0.3}, true},
        {"an odd-sized chunk before the data", {.seconds = 0.3, .extraChunk = true}, true},
        {"stereo", {.channels = 2, .seconds = 0.3}, false},
        {"another rate", {.rate = 44100, .seconds = 0.3}, false},
        {"8-bit", {.bits = 8, .seconds = 0.3}, false},
        {"float", {.bits = 32, .tag = 3, .seconds = 0.3}, false},
        {"shorter than its header says", {.seconds = 0.3, .declaredExtra = 200}, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = fixture::WriteFile(dir / ("sound/case" + std::to_string(n) + ".wav"), fixture::MakeWav(c.spec));
        // SDL_mixer's own loader converts to the open device's format, which makes it the
        // reference for every case.
        Mix_Chunk* decoded = Mix_LoadWAV(file.c_str());
        auto clip = AudioSystem::LoadClipFile(file, "sound/case" + std::to_string(n++));
        // If the reference loader refuses a file, the clip loader must refuse it too, and there
        // are no samples to compare.
        if (!decoded) {
            EXPECT_FALSE(clip);
            continue;
        }
        ASSERT_TRUE(clip && clip->chunk());
        EXPECT_EQ(clip->playsFromFile(), c.fromFile);
        EXPECT_EQ(ChunkBytes(clip->chunk()), ChunkBytes(decoded));
        EXPECT_NEAR(clip->length(), 0.3, 0.01);
        // The reference chunk belongs to the test, while the clip looks after its own.
        Mix_FreeChunk(decoded);
    }
}

TEST_F(AudioEngine, AnEffectPlayedFromItsFileTakesNoHeapForItsSamplesAndPlaysAtAnyPitch) {
    EnvGuard env("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(AudioSystem::Init(false), AudioBackend::Mixer);
    fixture::WriteFile(dir / "sound/long.wav", fixture::MakeWav({.seconds = 10.0}));  // 441 KB of samples
    // Only the load stands between the two readings, so their difference is what the clip keeps on
    // the heap.
    const auto before = mallinfo2();
    auto clip = AudioSystem::LoadClip("sound/long");
    const auto after = mallinfo2();
    ASSERT_TRUE(clip && clip->playsFromFile());
    // Signed: the heap may also shrink by a little (something freed while loading).
    const auto heldBytes = [](const struct mallinfo2& m) { return static_cast<long long>(m.uordblks + m.hblkhd); };
    // A copy of the samples would take 10 × 22050 × 2 = 441000 bytes, far over this limit of
    // 65536. Large blocks from malloc are mapped separately and show up in hblkhd, so both fields
    // are added.
    EXPECT_LT(heldBytes(after) - heldBytes(before), 64 * 1024);

    AudioSource src;
    src.SetClip(clip);
    src.SetPitch(1.5f);  // a resampled copy made from the mapped samples
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    src.SetPitch(1.0f);
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    AudioSystem::Shutdown();  // chunks freed before their file is unmapped
    EXPECT_EQ(clip->chunk(), nullptr);
    // After Shutdown the clip no longer claims its file, in step with the null chunk.
    EXPECT_FALSE(clip->playsFromFile());
}
