#include "game/profile/SettingCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/JsonMapper.h"
#include "engine/storage/KeyValueStore.h"
#include "game/profile/ProfileStorage.h"

double SettingCore::m_SoundValue = 1;
double SettingCore::m_MusicValue = 1;
int32_t SettingCore::screenlevel = 0;
int32_t SettingCore::langetype = 0;
int32_t SettingCore::Screenhight = 0;
int32_t SettingCore::Screenwidth = 0;
const std::vector<float> SettingCore::rendervalue{1.0f, 0.8f, 0.6f, 0.4f};
SettingCore::Hooks SettingCore::hooks;

namespace {
const char* kSettingsKey = "settingdata";
bool g_settingsSaveBlocked = false;

double Volume(double v, const char* what) {
    if (std::isfinite(v) && v >= 0 && v <= 1) return v;
    double fixed = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0;
    engine::Log::Warning(std::string("settingdata: ") + what + " volume " + std::to_string(v) + " -> " +
                         std::to_string(fixed));
    return fixed;
}

int32_t Index(int32_t v, int32_t count, const char* what) {
    if (v >= 0 && v < count) return v;
    engine::Log::Warning(std::string("settingdata: ") + what + " " + std::to_string(v) + " is out of range; using 0");
    return 0;
}
}  // namespace

void SettingCore::ResetToDefaults() {
    m_SoundValue = m_MusicValue = 1;
    screenlevel = langetype = 0;
    g_settingsSaveBlocked = false;
}

void SettingCore::Init() {
    if (hooks.GetScreenSize) hooks.GetScreenSize(Screenwidth, Screenhight);
    g_settingsSaveBlocked = false;
    Settinginfo info;
    auto outcome = ProfileStorage::LoadRecord(kSettingsKey, info);
    if (outcome.state == ProfileStorage::LoadState::Unprotected) g_settingsSaveBlocked = true;
    // Nothing stored, or unreadable (kept aside): the defaults stay and the
    // resolution is left alone.
    if (outcome.state != ProfileStorage::LoadState::Loaded) return;
    m_SoundValue = Volume(info.sound, "sound");
    m_MusicValue = Volume(info.music, "music");
    langetype = Index(info.langetype, 2, "language");
    SetRenderLevel(Index(info.screenlevel, int32_t(rendervalue.size()), "render level"));
}

bool SettingCore::Save() {
    if (g_settingsSaveBlocked) {
        engine::Log::Error("settings not stored: the stored settings could not be read or copied aside");
        return false;
    }
    Settinginfo info{m_SoundValue, m_MusicValue, langetype, screenlevel};
    return ProfileStorage::Store().SetString(kSettingsKey, engine::json::ToJsonText(info));
}

void SettingCore::ChangeSound(double v) {
    m_SoundValue = Volume(v, "sound");
    if (hooks.RefreshAudio) hooks.RefreshAudio();
}

void SettingCore::ChangeMusic(double v) {
    m_MusicValue = Volume(v, "music");
    if (hooks.RefreshAudio) hooks.RefreshAudio();
}

void SettingCore::SetLange(int32_t lange) {
    langetype = Index(lange, 2, "language");
    if (hooks.RefreshTexts) hooks.RefreshTexts();
}

void SettingCore::SetRenderLevel(int32_t level) {
    screenlevel = Index(level, int32_t(rendervalue.size()), "render level");
    const float f = rendervalue[size_t(screenlevel)];
    // Scales from the size recorded at load, never from the scaled size.
    const int32_t w = int32_t(f * float(Screenwidth));
    const int32_t h = int32_t(f * float(Screenhight));
    if (hooks.SetResolution && w > 0 && h > 0) hooks.SetResolution(w, h, true);
}
