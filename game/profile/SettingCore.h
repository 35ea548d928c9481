// The four settings (sound and music volume, text language, render scale):
// loaded at boot, applied through hooks, stored whole under "settingdata".
// Owns the values only; never stores on its own (the settings panel calls
// Save when it closes).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/json/JsonFields.h"

struct Settinginfo {
    double sound = 1;
    double music = 1;
    int32_t langetype = 0;
    int32_t screenlevel = 0;
};
LS_JSON_FIELDS(Settinginfo, sound, music, langetype, screenlevel)

class SettingCore {
public:
    static double m_SoundValue;
    static double m_MusicValue;
    static int32_t screenlevel;
    static int32_t langetype;  // 0 Chinese, 1 English
    static int32_t Screenhight;
    static int32_t Screenwidth;
    static const std::vector<float> rendervalue;

    // Applying the values; set by the game's composition root.
    struct Hooks {
        std::function<void(int32_t& width, int32_t& height)> GetScreenSize;
        std::function<void(int32_t width, int32_t height, bool fullscreen)> SetResolution;
        std::function<void()> RefreshAudio;  // MusicManager.OnRefresh
        std::function<void()> RefreshTexts;  // LocalizeCore.OnRefresh
    };
    static Hooks hooks;

    static void Init();
    static bool Save();
    static void ChangeSound(double v);
    static void ChangeMusic(double v);
    static void SetLange(int32_t lange);
    static void SetRenderLevel(int32_t level);
    // Back to the first-start values (tests).
    static void ResetToDefaults();
};
