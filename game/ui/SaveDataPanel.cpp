#include "game/ui/SaveDataPanel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/audio/GameSound.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/Config.h"
#include "game/framework/GameEnter.h"
#include "game/framework/SceneCore.h"
#include "game/meta/NoticeCore.h"
#include "game/profile/LocalData.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

std::function<bool()> SaveDataPanel::IsPlayGame;

namespace {
constexpr int32_t kConfirmText = 9;
constexpr int32_t kSaveFailedText = 447;

// The slot's labels repeat in every slot, so they are looked up inside it.
engine::SceneObject* FindBelow(engine::SceneObject* o, const std::string& name) {
    if (!o) return nullptr;
    for (engine::SceneObject* c : o->children()) {
        if (c->name() == name) return c;
        if (engine::SceneObject* d = FindBelow(c, name)) return d;
    }
    return nullptr;
}

template <class T>
T* ComponentBelow(engine::SceneObject* o, const std::string& name) {
    engine::SceneObject* d = FindBelow(o, name);
    return d ? d->GetComponent<T>() : nullptr;
}
}  // namespace

void SaveDataPanel::BindElement() {
    btnclose = Find<engine::Button>("btnclose");
    for (int32_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        SavePlayInfo& s = savePlayInfos[size_t(i)];
        s.saveid = i;
        s.btn = Find<engine::Button>("btnsave" + n);
        engine::SceneObject* info = Find("save" + n);
        if (info) {
            s.info = info->ref();
            s.textkill = ComponentBelow<engine::Text>(info, "textkill");
            s.textlevel = ComponentBelow<engine::Text>(info, "textlevel");
            info->SetActive(false);
        }
        textsaves[size_t(i)] = Find<engine::Text>("textsave" + n);
        if (engine::Text* t = textsaves[size_t(i)].Get()) t->gameObject()->SetActive(true);
    }
}

void SaveDataPanel::InitListener() {
    if (m_bound) return;
    m_bound = true;
    if (engine::Button* b = btnclose.Get()) b->onClick.AddListener([this] { OnClickClose(); });
    for (SavePlayInfo& s : savePlayInfos)
        if (engine::Button* b = s.btn.Get()) b->onClick.AddListener([this, i = s.saveid] { OnClickSlot(i); });
}

void SaveDataPanel::Show() {
    HudBase::Show();
    RefreshSlots();
}

void SaveDataPanel::RefreshSlots() {
    LocalData::Init();
    for (SavePlayInfo& s : savePlayInfos) {
        const LocalDataInfo* slot = LocalData::GetLocalDataInfo(s.saveid);
        const bool saved = slot && slot->isSave;
        if (engine::SceneObject* info = s.info.Get()) info->SetActive(saved);
        if (engine::Text* t = s.textkill.Get()) t->SetText(std::to_string(slot ? slot->killcount : 0));
        // Stored level indices are shown from 1.
        if (engine::Text* t = s.textlevel.Get()) t->SetText(std::to_string(slot ? int64_t(slot->SLEVEL) + 1 : 1));
        if (engine::Text* t = textsaves[size_t(s.saveid)].Get()) t->gameObject()->SetActive(!saved);
    }
}

void SaveDataPanel::OnClickSlot(int32_t i) {
    GameSound::SystemButton();
    Clickid = i;
    if (IsPlayGame && IsPlayGame()) {
        // The panel is looked up again when confirmed: it may be gone by then.
        NoticeCore::Show(LocalizeCore::Get(kConfirmText), [i] {
            if (auto* self = HudCore::Get<SaveDataPanel>(HudTag::SaveDataPanel)) self->SaveInto(i);
        }, {}, true);
        return;
    }
    StartFrom(i);
}

void SaveDataPanel::SaveInto(int32_t i) {
    const int32_t bound = LocalData::loadDataIndex;
    LocalData::loadDataIndex = i;
    const bool stored = LocalData::SaveData(i, true);
    RefreshSlots();
    if (!stored) {
        // The list shows what storage holds, and the run stays bound where it was.
        LocalData::loadDataIndex = bound;
        NoticeCore::Show(LocalizeCore::Get(kSaveFailedText));
    }
}

void SaveDataPanel::StartFrom(int32_t i) {
    const LocalDataInfo* slot = LocalData::GetLocalDataInfo(i);
    if (!slot || !slot->isSave) return;
    // The same start as the menu's start button (a fresh hero, plain loading
    // that closes the menu, full revivals), then the slot's snapshot.
    auto snapshot = std::make_shared<const LocalDataInfo>(*slot);
    PlayerCtrl::ReSetPlayer();
    // The slot promises its level and kills: the run goes on from there, on
    // that level's map.
    const int32_t level = std::max(0, slot->SLEVEL);
    PlayerCtrl::m_StartLevel = level;
    PlayerCtrl::killenemy = std::max(0, slot->killcount);
    SceneCore::m_IsLoadLevelScene = false;
    LocalData::loadDataIndex = i;
    LocalData::readinfo = std::move(snapshot);
    // The map is this run's only; a new run from the menu still starts where
    // it always does.
    const int32_t newRunMap = Config::mapIndex;
    if (const LevelMG* row = LevelMGTable::Find(level + 1)) Config::mapIndex = std::max(0, row->Map - 1);
    GameEnter::StartGame();
    Config::mapIndex = newRunMap;
    Config::curRevivalTimes = Config::defaultRevivalTimes;
}

void SaveDataPanel::OnClickClose() {
    GameSound::SystemButton();
    Close();
}
