/*
 * Registers a factory for each menu panel, applies the debug setting, adds a snapshot provider and
 * then installs the shop. The factories and the provider capture nothing; the provider looks up
 * the profile and the sign-in panel each time it runs, so neither has to exist at install time.
 */
#include "game/meta/MetaInstall.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/enemies/Config.h"
#include "game/framework/RemoteSettings.h"
#include "game/framework/Snapshot.h"
#include "game/meta/GMPanel.h"
#include "game/meta/GiftPanel.h"
#include "game/meta/InitPanel.h"
#include "game/meta/ShopInstall.h"
#include "game/meta/SignInPanel.h"
#include "game/meta/TaskPanel.h"
#include "game/profile/UserData.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"

namespace {
// The developer panel is off unless "settings/debug" turns it on.
bool DebugPanelSetting() {
    // A missing file is the normal case and returns without a warning; a file that cannot be read
    // or parsed gets one below.
    if (!engine::Resources::Exists("settings/debug", ".json")) return false;
    auto text = engine::Resources::LoadText("settings/debug");
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        engine::Log::Warning("settings/debug.json: not a JSON object; the debug panel stays off");
        return false;
    }
    // A missing key is also quiet, while a value such as 1 or "true" is warned about and counts as
    // off.
    const auto it = doc.find("gm_panel");
    if (it == doc.end()) return false;
    if (!it->is_boolean()) {
        engine::Log::Warning("settings/debug.json: \"gm_panel\" must be true or false; the debug panel stays off");
        return false;
    }
    return it->get<bool>();
}
}  // namespace

void InstallMeta() {
    HudView::RegisterPanel(HudTag::InitPanel, [] { return std::make_unique<InitPanel>(); });
    HudView::RegisterPanel(HudTag::SignInPanel, [] { return std::make_unique<SignInPanel>(); });
    HudView::RegisterPanel(HudTag::TaskPanel, [] { return std::make_unique<TaskPanel>(); });
    HudView::RegisterPanel(HudTag::GiftPanel, [] { return std::make_unique<GiftPanel>(); });
    HudView::RegisterPanel(HudTag::GMPanel, [] { return std::make_unique<GMPanel>(); });
    // Only ever switches the flag on; a false setting leaves the existing value alone.
    if (DebugPanelSetting()) Config::isShowGM = true;
    Snapshot::AddProvider({"profile", "signIn", "remote"}, [](nlohmann::json& s) {
        auto& p = s["profile"];
        UserData* u = UserData::instance;
        p["agreePrivacy"] = u && u->AgreePrivacy();
        p["signInDate"] = u ? u->SignInData().SignInDate.Format() : std::string();
        // The panel may not be there: the cast of a null pointer gives null, and watchVideo is
        // then reported as false.
        auto* signIn = dynamic_cast<SignInPanel*>(HudManager::Instance().Get("SignInPanel"));
        engine::Toggle* watch = signIn ? signIn->tglWatchAD.Get() : nullptr;
        s["signIn"] = {{"watchVideo", watch && watch->isOn()}};
        s["remote"] = {{"isChosen", RemoteSettings::isChosen}};
    });
    InstallShop();
}
