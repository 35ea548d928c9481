/*
 * Builds the list of achievement entries by cloning one template object, and fills each from its
 * table row and a counter in the profile. BindElement creates the entries once the panel's objects
 * can be found; OnShow then redraws only what the counters change, followed by the totals per
 * grade and the currency labels. Counters are keyed by type and monster type, so rows that share
 * both also share one count. Entries keep plain pointers to table rows, so the table must stay in
 * place while they exist.
 */
#include "game/meta/TaskPanel.h"

#include <string>

#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/GameSound.h"
#include "game/meta/MetaViews.h"
#include "game/profile/SettingCore.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

TaskPanel* TaskPanel::instance = nullptr;

using MetaViews::FindIn;

namespace {
constexpr int32_t kTitle = 166;

// The underscore keeps pairs apart: type 1 with monster 12 gives "1_12" and type 11 with monster 2
// gives "11_2", where both would otherwise read "112". Counts are saved under these keys, so a new
// format would lose touch with the stored ones.
std::string KeyOf(const Achievement& row) { return std::to_string(row.Type) + "_" + std::to_string(row.MonsterType); }

// The counter of an achievement, created at 0 when missing.
int32_t Counter(const Achievement& row) {
    UserData* u = UserData::instance;
    if (!u) return 0;
    auto& dic = u->PlayerTask().TaskDic;
    // try_emplace leaves an existing count alone and returns its position either way. The added 0
    // is not saved from here.
    return dic.try_emplace(KeyOf(row), 0).first->second;
}

// Looks the key up without adding it, so a missing counter means not reached.
bool Reached(const Achievement& row) {
    UserData* u = UserData::instance;
    if (!u) return false;
    const auto& dic = u->PlayerTask().TaskDic;
    auto it = dic.find(KeyOf(row));
    return it != dic.end() && it->second >= row.quantity;
}

// Each channel is a byte divided by 255, so 0xb8 (184) becomes about 0.72. A grade outside 1 to 3
// leaves the title white.
engine::Vec4 GradeColour(int32_t grade) {
    switch (grade) {
        case 3: return {1.0f, 0xfc / 255.0f, 0.0f, 1.0f};                        // #fffc00
        case 2: return {0xb8 / 255.0f, 0xcc / 255.0f, 0xe9 / 255.0f, 1.0f};      // #b8cce9
        case 1: return {0xf9 / 255.0f, 0xba / 255.0f, 0x78 / 255.0f, 1.0f};      // #f9ba78
        default: return {1, 1, 1, 1};
    }
}
}  // namespace

// ------------------------------------------------------------------ item

void TaskPanelItem::Bind(engine::SceneObject* item, int32_t id) {
    // A null item leaves an empty reference, which makes Init and Refresh return early, just as a
    // null row does.
    m_item = item ? item->ref() : engine::ObjectRef();
    m_Id = id;
    m_AchTable = AchievementTable::Find(id);
}

void TaskPanelItem::Init() {
    engine::SceneObject* item = m_item.Get();
    if (!item || !m_AchTable) return;
    const Achievement& row = *m_AchTable;
    if (auto* title = FindIn<engine::Text>(item, "txtTitle")) {
        LanguageText::Create(title, row.LangugageID1);
        title->color = GradeColour(row.AchLevel);
    }
    LanguageText::Create(FindIn<engine::Text>(item, "txtDes"), row.LanguageID2);
    // Grade 2 gives "img_achv_lv2_2" for the background and "img_achv_lv2_1" behind the icon.
    const std::string lv = "img_achv_lv" + std::to_string(row.AchLevel);
    MetaViews::SetSprite(FindIn<engine::Image>(item, "imgBg"), lv + "_2", false);
    MetaViews::SetSprite(FindIn<engine::Image>(item, "imgIconBg"), lv + "_1", false);
    MetaViews::SetSprite(FindIn<engine::Image>(item, "imgIcon"), row.IconName, true);
    Refresh();
}

void TaskPanelItem::Refresh() {
    engine::SceneObject* item = m_item.Get();
    if (!item || !m_AchTable) return;
    const int32_t q = m_AchTable->quantity;
    const int32_t c = Counter(*m_AchTable);
    // Caps the display only: 130 of 100 reads "100/100", while 40 of 100 reads "40/100" and fills
    // the bar to 0.4.
    const int32_t shown = c > q ? q : c;
    MetaViews::SetText(FindIn<engine::Text>(item, "txtProgress"), std::to_string(shown) + "/" + std::to_string(q));
    // A quantity of 0 would divide by zero, so it draws a full bar instead.
    if (auto* bar = FindIn<engine::Image>(item, "imgProgress")) bar->fillAmount = q > 0 ? float(shown) / float(q) : 1.0f;
    MetaViews::SetShown(FindIn(item, "imgDone"), q <= c);
}

// ------------------------------------------------------------------ panel

TaskPanel::~TaskPanel() {
    // Clears the pointer only if it still names this panel, so a newer panel that has bound itself
    // keeps its place.
    if (instance == this) instance = nullptr;
}

void TaskPanel::BindElement() {
    instance = this;
    LanguageText::Create(Find<engine::Text>("titlebgText"), kTitle);
    GoldText = engine::ComponentRef<engine::Text>(Find<engine::Text>("GoldText"));
    DiaText = engine::ComponentRef<engine::Text>(Find<engine::Text>("DiaText"));
    if (UserData* u = UserData::instance) {
        // Captures a copy of the label reference and not the panel, so the profile's callback
        // holds no pointer into this object.
        u->m_GoldTextList.push_back([ref = GoldText](const std::string& v) { MetaViews::SetText(ref.Get(), v); });
        u->m_DiaTextList.push_back([ref = DiaText](const std::string& v) { MetaViews::SetText(ref.Get(), v); });
        MetaViews::SetText(GoldText.Get(), std::to_string(u->Gold()));
        MetaViews::SetText(DiaText.Get(), std::to_string(u->Diamond()));
    }
    engine::SceneObject* content = Find("TaskContent");
    engine::SceneObject* proto = Find("Item");
    // Emptied before the early return, so binding again never leaves entries from the previous
    // list.
    m_TaskPanelItem.clear();
    if (!content || !proto) return;
    // The template itself must not appear as an entry; each copy is switched on separately.
    proto->SetActive(false);
    for (const Achievement& row : AchievementTable::list) {
        engine::SceneObject* copy = engine::Templates::Clone(*proto, content);
        if (!copy) continue;
        copy->SetName("Item" + std::to_string(row.Id));
        copy->SetActive(true);
        copy->transform().SetLocalScale(engine::Vec3(1));
        TaskPanelItem item;
        item.Bind(copy, row.Id);
        item.Init();
        m_TaskPanelItem.push_back(item);
    }
}

void TaskPanel::InitListener() {
    if (auto* b = Find<engine::Button>("CloseBtn")) b->onClick.AddListener([] {
            GameSound::SystemButton();
            HudCore::CloseHud(HudTag::TaskPanel);
            SettingCore::Save();
        });
}

void TaskPanel::OnShow() {
    HudBase::OnShow();
    // Counts may have moved since the last showing; titles and pictures set by Init do not depend
    // on them.
    for (TaskPanelItem& item : m_TaskPanelItem) item.Refresh();
    RefreshRightTaskCount();
    if (UserData* u = UserData::instance) {
        MetaViews::SetText(GoldText.Get(), std::to_string(u->Gold()));
        MetaViews::SetText(DiaText.Get(), std::to_string(u->Diamond()));
    }
}

void TaskPanel::RefreshRightTaskCount() {
    // Starts from zero because this runs on each show and would otherwise add to the previous
    // totals.
    m_Task1 = m_Task2 = m_Task3 = 0;
    for (const Achievement& row : AchievementTable::list) {
        if (!Reached(row)) continue;
        if (row.AchLevel == 1) ++m_Task1;
        if (row.AchLevel == 2) ++m_Task2;
        if (row.AchLevel == 3) ++m_Task3;
    }
    MetaViews::SetText(Find<engine::Text>("TaskShow1Text"), std::to_string(m_Task1));
    MetaViews::SetText(Find<engine::Text>("TaskShow2Text"), std::to_string(m_Task2));
    MetaViews::SetText(Find<engine::Text>("TaskShow3Text"), std::to_string(m_Task3));
}
