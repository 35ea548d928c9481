// The build's service constants: version, store client identifier, analytics
// key and channel, video placement code, and the per-channel service
// template paths. The identifiers are settings read from "settings/services"
// and checked for their form; they are never compiled in and never logged.
#pragma once
#include <string>

struct GConfig {
    static constexpr const char* version = "0.6.0";
    static std::string brisko_identifier;       // 18 letters and digits
    static std::string qvrt_yestra_appkey;      // 24 hexadecimal digits
    static std::string qvrt_yestra_channelId;   // "Brisko"
    static std::string qvrt_brisko_zor_codeId;  // 9 decimal digits

    static constexpr const char* path_fenwa_sdk = "sdkPrefab/Fenwa_AA";
    static constexpr const char* path_brisko_sdk = "sdkPrefab/Brisko_AA";
    static constexpr const char* path_rilto_sdk = "sdkPrefab/Rilto_AA";
    static constexpr const char* path_oskum_sdk = "sdkPrefab/Oskum_AA";
    static constexpr const char* path_trevin_sdk = "sdkPrefab/Trevin_AA";
    static constexpr const char* path_daxo_sdk = "sdkPrefab/Daxo_AA";
    static constexpr const char* path_pelo_sdk = "sdkPrefab/Pelo_AA";
    static constexpr const char* path_ad_rilto_sdk = "sdkPrefab/Rilto_AD";
    static constexpr const char* path_ad_harbel_sdk = "sdkPrefab/Harbel_AD";
    static constexpr const char* path_ad_Kappo_sdk = "sdkPrefab/Kappo_AD";
    static constexpr const char* path_ad_oskum_sdk = "sdkPrefab/Oskum_AD";
    static constexpr const char* path_ad_trevin_sdk = "sdkPrefab/Trevin_AD";
    static constexpr const char* path_ad_daxo_sdk = "sdkPrefab/Daxo_AD";
    static constexpr const char* path_ad_pelo_sdk = "sdkPrefab/Pelo_AD";
    static constexpr const char* path_ad_zor_sdk = "sdkPrefab/Zor_AD";
    static constexpr const char* path_yestra_sdk = "sdkPrefab/Yestra";

    static constexpr const char* settingsPath = "settings/services";

    // Reads the settings resource; false (one line naming the file and the
    // field) when it is missing or a value has the wrong form, which leaves
    // that value empty so its service stays off.
    static bool Load();
    // Parses settings text; `source` names it in messages.
    static bool LoadText(const std::string& text, const std::string& source);
    static void Clear();

    static bool IsClientIdentifier(const std::string& s);
    static bool IsAppKey(const std::string& s);
    static bool IsPlacementCode(const std::string& s);
};

enum class PlatformType { Common = 0, Pelomesh = 1 };

struct AppTag {
    // The engine reports a phone or tablet.
    static bool ismobile();
};
