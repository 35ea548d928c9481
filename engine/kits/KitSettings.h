// How the local stand-in kits behave: the compliance answer, the video's
// length and its failure mode, the login's first answer. Read from the
// environment (LS_COMPLIANCE, LS_VIDEO, LS_VIDEO_SECONDS, LS_LOGIN) or set by
// the command line; every value is checked against a fixed list and a bad
// one is refused with a log line, never passed on. Owns no kit state.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class VideoMode {
    Normal,      // plays, rewards, closes once
    LoadFail,    // every load reports an error
    PlayError,   // shows, then reports an error half-way
    Skip,        // the viewer skips half-way: closes without reward
    DoubleClose  // rewards, then reports the close twice
};

struct KitSettings {
    // Answer of the first compliance check; later checks admit (500).
    int complianceCode = 500;
    float complianceSeconds = 0.5f;
    VideoMode video = VideoMode::Normal;
    float videoSeconds = 3.0f;
    float loadSeconds = 0.3f;
    // The first login answers "cancelled" this many times.
    int loginCancels = 0;

    static KitSettings& Current();
    // Back to the defaults above.
    static void Reset();
    // Applies the LS_* variables that are set; false if one was refused.
    static bool ApplyEnvironment();

    // Each false (with a log line) for a value outside its list.
    static bool SetComplianceCode(std::string_view text);
    static bool SetVideoMode(std::string_view text);
    static bool SetVideoSeconds(std::string_view text);
    static bool SetLogin(std::string_view text);

    static std::optional<VideoMode> ParseVideoMode(std::string_view text);
};

// A secret (key, identifier) fit for a log line: its length and last two
// characters only.
std::string MaskSecret(std::string_view secret);

}  // namespace engine
