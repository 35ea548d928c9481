/*
 * Registers the template components and hooks text refreshes into the settings, wrapping the
 * existing start-up hook rather than replacing it.
 */
#include "game/text/TextInstall.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/framework/GameHooks.h"
#include "game/profile/SettingCore.h"
#include "game/text/LocalizeCore.h"
#include "game/text/TextKey.h"

void InstallText() {
    engine::ComponentRegistry::Register<TextKey>("TextKey");
    engine::ComponentRegistry::Register<ImgKey>("ImgKey");
    SettingCore::hooks.RefreshTexts = [] { LocalizeCore::OnRefresh(); };
    // Labels bound before the stored settings load (the boot cover) follow them.
    GameHooks::Action load = GameHooks::SettingCoreInit;
    // The earlier hook is captured by value; calling through GameHooks here would make the lambda
    // call itself.
    GameHooks::SettingCoreInit = [load] {
        if (load) load();
        LocalizeCore::OnRefresh();
    };
}

void SetRunLanguage(const std::string& lang) {
    int32_t chosen = -1;
    if (lang == "zh") chosen = 0;
    else if (lang == "en") chosen = 1;
    if (chosen < 0) return;
    SettingCore::langetype = chosen;
    GameHooks::Action load = GameHooks::SettingCoreInit;
    GameHooks::SettingCoreInit = [load, chosen] {
        if (load) load();
        // Loading may have replaced the language set above, so the choice is applied again.
        if (SettingCore::langetype != chosen) SettingCore::SetLange(chosen);
    };
}
