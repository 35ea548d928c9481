/*
 * Opens the task list on the shipped achievement table and checks the progress text, the bar, the
 * counts per grade and the announcement. The tests write counters into the profile's TaskDic under
 * the string built by Key, then show the panel or call TaskShow. The order matters, because the
 * panel reads the counters when it is shown.
 */
#include "MetaFixture.h"

#include "engine/ui/Image.h"
#include "game/meta/MetaViews.h"

namespace {
std::string Progress(TaskPanelItem& item) {
    auto* t = MetaViews::FindIn<engine::Text>(item.gameObject(), "txtProgress");
    return t ? t->text() : "";
}
// -1 lies outside the fill range of 0 to 1, so a missing image cannot pass for an empty bar.
float Bar(TaskPanelItem& item) {
    auto* b = MetaViews::FindIn<engine::Image>(item.gameObject(), "imgProgress");
    return b ? b->fillAmount : -1;
}
// Counters are kept by type and monster type, not by row id: type 2 with monster type 5 gives
// "2_5". Rows that agree in both share one counter.
std::string Key(const Achievement& row) { return std::to_string(row.Type) + "_" + std::to_string(row.MonsterType); }
}  // namespace

TEST_F(MetaTest, TheTaskListShowsEveryAchievementWithItsProgress) {
    ASSERT_GE(AchievementTable::list.size(), 2u);
    const Achievement& first = AchievementTable::list[0];
    const Achievement& second = AchievementTable::list[1];
    auto& dic = u->PlayerTask().TaskDic;
    // With a target of 10 the counter is 17, and the panel must still show 10/10 and a full bar.
    dic[Key(first)] = first.quantity + 7;  // above the target
    // Integer division: a target of 7 gives 3, shown as 3/7.
    dic[Key(second)] = second.quantity / 2;
    TaskPanel* p = Open<TaskPanel>(HudTag::TaskPanel);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->m_TaskPanelItem.size(), AchievementTable::list.size()) << "one item per row, in id order";
    TaskPanelItem& a = p->m_TaskPanelItem[0];
    EXPECT_EQ(Progress(a), std::to_string(first.quantity) + "/" + std::to_string(first.quantity));
    EXPECT_FLOAT_EQ(Bar(a), 1.0f);
    TaskPanelItem& b = p->m_TaskPanelItem[1];
    EXPECT_EQ(Progress(b), std::to_string(second.quantity / 2) + "/" + std::to_string(second.quantity));
    EXPECT_NEAR(Bar(b), float(second.quantity / 2) / float(second.quantity), 1e-6);
    // Opening adds the missing counters at 0; reached rows count by grade.
    for (const Achievement& row : AchievementTable::list) EXPECT_EQ(dic.count(Key(row)), 1u) << row.Id;
    const int32_t grade = first.AchLevel;
    // Picks the counter that belongs to the row's grade; a grade other than 1 or 2 falls to
    // m_Task3.
    EXPECT_EQ(grade == 1 ? p->m_Task1 : grade == 2 ? p->m_Task2 : p->m_Task3, first.quantity > 0 ? 1 : 0);
}

TEST_F(MetaTest, TheTaskListRedrawsOnEveryOpening) {
    TaskPanel* p = Open<TaskPanel>(HudTag::TaskPanel);
    const Achievement& first = AchievementTable::list[0];
    HudCore::CloseHud(HudTag::TaskPanel);
    // Changed while the panel is closed, so only a redraw on opening can show it.
    u->PlayerTask().TaskDic[Key(first)] = first.quantity;
    HudCore::Show(HudTag::TaskPanel, HudOpenType::AddOpen);
    EXPECT_EQ(Progress(p->m_TaskPanelItem[0]), std::to_string(first.quantity) + "/" + std::to_string(first.quantity));
    // The sum works for any grade of the row.
    EXPECT_EQ(p->m_Task1 + p->m_Task2 + p->m_Task3, 1);
}

TEST_F(MetaTest, AnAchievementIsAnnouncedOnceAndPaysNothing) {
    const Achievement& first = AchievementTable::list[0];
    u->PlayerTask().TaskDic[Key(first)] = first.quantity;
    static int announced = 0;
    announced = 0;
    Msger::AddListener(GMsg::TaskShow, +[](const std::any&) { ++announced; });
    const uint64_t gold = u->Gold(), diamonds = u->Diamond();
    u->TaskShow();
    u->TaskShow();
    // Going further past the target must not announce the row again.
    u->PlayerTask().TaskDic[Key(first)] = first.quantity * 2;
    u->TaskShow();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(u->Gold(), gold);
    EXPECT_EQ(u->Diamond(), diamonds);
}
