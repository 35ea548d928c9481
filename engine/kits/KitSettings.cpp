/*
 * Holds the one settings object that the kits read, and fills it from text. Each setter checks its
 * whole input before writing, so a refused value leaves the earlier setting in place.
 * ApplyEnvironment sends its variables through these same setters.
 */
#include "engine/kits/KitSettings.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

KitSettings g_settings;

// Codes the game's gate knows how to handle; anything else is a typo.
constexpr int kComplianceCodes[] = {500, 1000, 1001, 1030, 1095, 9002};

std::string Quoted(std::string_view text) {
    // Only printable ASCII reaches the log, cut short: the value is untrusted.
    std::string out = "\"";
    // Bytes above ASCII fail one of the two comparisons whether char is signed or not, so each
    // becomes a question mark.
    for (char c : text.substr(0, 24)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return out + (text.size() > 24 ? "...\"" : "\"");
}

}  // namespace

KitSettings& KitSettings::Current() { return g_settings; }

// Assigns in place, so references obtained from Current stay valid and see the defaults.
void KitSettings::Reset() { g_settings = KitSettings{}; }

bool KitSettings::SetComplianceCode(std::string_view text) {
    int code = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    // Number parsing stops at the first character that does not fit: "500x" yields 500 but ends
    // early and is refused, as is an empty text.
    if (ec == std::errc() && end == text.data() + text.size())
        for (int known : kComplianceCodes)
            if (known == code) {
                g_settings.complianceCode = code;
                return true;
            }
    Log::Warning("kits: compliance code " + Quoted(text) +
                 " refused; use 500, 1000, 1001, 1030, 1095 or 9002");
    return false;
}

std::optional<VideoMode> KitSettings::ParseVideoMode(std::string_view text) {
    if (text == "ok" || text == "normal") return VideoMode::Normal;
    if (text == "fail") return VideoMode::LoadFail;
    if (text == "error") return VideoMode::PlayError;
    if (text == "skip") return VideoMode::Skip;
    if (text == "twice") return VideoMode::DoubleClose;
    return std::nullopt;
}

bool KitSettings::SetVideoMode(std::string_view text) {
    if (auto m = ParseVideoMode(text)) {
        g_settings.video = *m;
        return true;
    }
    Log::Warning("kits: video mode " + Quoted(text) + " refused; use ok, fail, error, skip or twice");
    return false;
}

bool KitSettings::SetVideoSeconds(std::string_view text) {
    float s = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
    // Both bounds are inclusive, and a parsed "nan" fails the comparisons.
    if (ec == std::errc() && end == text.data() + text.size() && s >= 0.1f && s <= 60.0f) {
        g_settings.videoSeconds = s;
        return true;
    }
    Log::Warning("kits: video length " + Quoted(text) + " refused; use 0.1 to 60 seconds");
    return false;
}

bool KitSettings::SetLogin(std::string_view text) {
    if (text == "ok") {
        g_settings.loginCancels = 0;
        return true;
    }
    if (text == "cancel") {
        // LoginKit copies this count in its Init, so a change counts from the next Init on.
        g_settings.loginCancels = 1;
        return true;
    }
    Log::Warning("kits: login mode " + Quoted(text) + " refused; use ok or cancel");
    return false;
}

bool KitSettings::ApplyEnvironment() {
    bool ok = true;
    // The results are combined without short-circuiting, so one refused variable does not keep the
    // later ones from being applied.
    if (const char* v = std::getenv("LS_COMPLIANCE")) ok &= SetComplianceCode(v);
    if (const char* v = std::getenv("LS_VIDEO")) ok &= SetVideoMode(v);
    if (const char* v = std::getenv("LS_VIDEO_SECONDS")) ok &= SetVideoSeconds(v);
    if (const char* v = std::getenv("LS_LOGIN")) ok &= SetLogin(v);
    return ok;
}

std::string MaskSecret(std::string_view secret) {
    // Two characters would give away too much of a short secret: "abcd" becomes "(4 characters)",
    // while "abcde" becomes "(5 characters, ...de)".
    if (secret.size() <= 4) return "(" + std::to_string(secret.size()) + " characters)";
    return "(" + std::to_string(secret.size()) + " characters, ..." + std::string(secret.substr(secret.size() - 2)) +
           ")";
}

}  // namespace engine
