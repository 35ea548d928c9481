/*
 * Connects settings, save slots and the notice dialog to the rest of the game through hooks.
 * InstallSettings registers the panels, supplies the screen functions, and wraps two hooks that
 * may already be set, calling the earlier one first. CaptureRun copies the running game's statics
 * into a save slot, and AddState writes the snapshot fields from live state each time it is
 * called.
 */
#include "game/meta/SettingsInstall.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/SkillCore.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/GameHooks.h"
#include "game/framework/Snapshot.h"
#include "game/meta/InitPanel.h"
#include "game/meta/NoticeCore.h"
#include "game/meta/NoticeCoreSaves.h"
#include "game/profile/LocalData.h"
#include "game/profile/SettingCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/PanelQuery.h"
#include "game/ui/SaveDataPanel.h"
#include "game/ui/SetPanel.h"

namespace {

// Converting NaN or infinity to an integer is undefined, so both become 0. Finite values lose
// their fraction toward zero: -3.7 gives -3.
int32_t Truncated(float v) { return std::isfinite(v) ? int32_t(v) : 0; }

void CaptureRun(LocalDataInfo& slot) {
    slot.spawncount = EnemyManager::spawncount;
    slot.killcount = PlayerCtrl::killenemy;
    // Cleared first, because a slot that is saved again would otherwise keep its old powers in
    // front of the new ones. The order follows SkillCore::skillDatas.
    slot.skillPower.clear();
    for (const SkillData& s : SkillCore::skillDatas) slot.skillPower.push_back(s.GetPower());
    slot.SLEVEL = LevelSmoething::_level;
    slot.spawnboss = EnemyManager::spawnboss;
    const engine::Vec3 p = PlayerCtrl::GetRealPos();
    slot.posx = Truncated(p.x);
    slot.posz = Truncated(p.z);
}

// Every label of every shown panel, so scripts can see what the player reads.
void AddTexts(nlohmann::json& s) {
    nlohmann::json texts = nlohmann::json::object();
    std::vector<engine::Text*> labels;
    for (const std::string& name : PanelQuery::ShownPanels()) {
        HudBase* hud = HudCore::Get(name);
        engine::SceneObject* root = hud ? hud->gameObject() : nullptr;
        if (!root) continue;
        // The vector is shared by all panels; emptying it keeps one panel's labels from turning up
        // under the next name.
        labels.clear();
        root->GetComponentsInChildren(labels);
        std::string joined;
        for (engine::Text* t : labels) {
            if (t->text().empty()) continue;
            if (!joined.empty()) joined += " | ";
            joined += t->text();
        }
        texts[name] = joined;
    }
    s["texts"] = texts;
}

void AddState(nlohmann::json& s) {
    s["settings"] = {{"sound", SettingCore::m_SoundValue},     {"music", SettingCore::m_MusicValue},
                     {"langetype", SettingCore::langetype},    {"screenlevel", SettingCore::screenlevel},
                     {"width", engine::Screen::Width()},       {"height", engine::Screen::Height()}};
    nlohmann::json slots = nlohmann::json::array();
    for (int32_t i = 0; i < LocalData::kSlots; ++i) {
        const LocalDataInfo* slot = LocalData::GetLocalDataInfo(i);
        // SLEVEL counts from 0, so a stored 0 is listed as level 1, and level 0 is left to mean
        // that there is no slot entry.
        slots.push_back({{"saved", slot && slot->isSave},
                         {"kills", slot ? slot->killcount : 0},
                         {"level", slot ? slot->SLEVEL + 1 : 0}});
    }
    s["slots"] = {{"list", slots}, {"bound", LocalData::loadDataIndex}};
    s["notice"] = {{"text", NoticeCore::showinfo}, {"twoButtons", NoticeCore::hasLeftBtn}};
    AddTexts(s);
}

}  // namespace

void InstallSettings(SettingsOptions options) {
    HudView::RegisterPanel(HudTag::SetPanel, [] { return std::make_unique<SetPanel>(); });
    HudView::RegisterPanel(HudTag::SaveDataPanel, [] { return std::make_unique<SaveDataPanel>(); });
    HudView::RegisterPanel(HudTag::NoticePanel, [] { return std::make_unique<NoticePanel>(); });
    // A function rather than a copied value, so the panel gets the state at the moment it asks.
    SaveDataPanel::IsPlayGame = [] { return InitPanel::isPlayGame; };

    SettingCore::hooks.GetScreenSize = [](int32_t& w, int32_t& h) {
        w = engine::Screen::Width();
        h = engine::Screen::Height();
    };
    // The fallback ignores the fullscreen flag and changes only the recorded size.
    if (options.setResolution)
        SettingCore::hooks.SetResolution = std::move(options.setResolution);
    else
        SettingCore::hooks.SetResolution = [](int32_t w, int32_t h, bool) { engine::Screen::SetSize(w, h); };

    LocalData::CaptureRun = &CaptureRun;
    // A slot's skill powers start the run they were loaded for, not every
    // later map of it (each map sets the hero up again).
    CombatHooks::Action readSlot = CombatHooks::SkillReadLocalInfo;
    // The earlier hook is copied and runs first, while readinfo still holds the loaded slot; only
    // then is it dropped. Assigning this hook anew after this point would lose the wrapper and
    // with it the reset.
    CombatHooks::SkillReadLocalInfo = [readSlot] {
        if (readSlot) readSlot();
        LocalData::readinfo.reset();
    };

    // Once the main menu is up: the slots are read too, so an unreadable
    // slot list is kept aside and told about at boot with the rest.
    GameHooks::Action initHud = GameHooks::HudViewInitHud;
    // LocalData::Init has to come before ShowNew, or records it sets aside would miss this notice
    // and wait for the next call.
    GameHooks::HudViewInitHud = [initHud] {
        if (initHud) initHud();
        LocalData::Init();
        NoticeCoreSaves::ShowNew();
    };

    // The names listed here are the top-level keys that AddState and AddTexts write; keep both in
    // step.
    Snapshot::AddProvider({"settings", "slots", "notice", "texts"}, &AddState);
}
