#include "HeroFixture.h"

#include "engine/core/Paths.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/SkillCore.h"

namespace {

Skill SkillRow(int32_t id, int32_t pneed, int32_t cd) {
    Skill s;
    s.Id = id;
    s.Atk = 10;
    s.LoopTime = 1;
    s.InterTime = 0.5;
    s.Limit = {5};
    s.Pneed = pneed;
    s.Cd = cd;
    s.BCd = 1;
    return s;
}

// The shipped touch panel with the real skill records behind its buttons.
class SkillButtons : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        engine::Paths::SetContentDir(LS_CONTENT_DIR);
        engine::UiSystem::RegisterComponents();
        SkillTable::SetRows({SkillRow(1, 100, 3), SkillRow(2, 150, 5), SkillRow(3, 200, 6), SkillRow(4, 1, 0)});
        SkillCore::Init();
        SkillCore::ReadLocalInfo();
        CombatHooks::SkillFire = &SkillCore::SkillFire;
        CombatHooks::SkillSlider = &SkillCore::GetSkillSlider;
        CombatHooks::SkillCount = &SkillCore::GetSkillCount;
        root = engine::Templates::Instantiate("prefab/TouchPanel");
        ASSERT_NE(root, nullptr);
        TouchPanel::Instance().BindElement(root);
        TouchPanel::Instance().Show();
    }
    void TearDown() override {
        TouchPanel::Instance().Clear();
        SkillCore::Clear();
        HeroTest::TearDown();
    }
    template <typename T>
    T* Part(const std::string& path) {
        engine::SceneObject* o = root->FindChild(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::string N(int i) { return std::to_string(i); }
    float Fill(int i) { return Part<engine::Image>("skillpower" + N(i) + "/skillvalue")->fillAmount; }
    std::string Count(int i) { return Part<engine::Text>("skillpower" + N(i) + "/skilltext")->text(); }
    float Mask(int i) { return Part<engine::Image>("skillpower" + N(i) + "/skillmask" + N(i))->fillAmount; }
    engine::Button* Btn(int i) { return Part<engine::Button>("skillpower" + N(i) + "/skill" + N(i)); }
    engine::SceneObject* Ready(int i) { return root->FindChild("skillpower" + N(i) + "/skillFXLoadPoint" + N(i)); }
    bool Pulsing(int i) { return Ready(i)->activeSelf() && Ready(i)->transform().localScale().x > 1.01f; }

    engine::SceneObject* root = nullptr;
};

TEST_F(SkillButtons, TheShippedPanelCarriesEveryPartOfTheThreeButtons) {
    ASSERT_EQ(TouchPanel::Instance().skillPowers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Part<engine::Image>("skillpower" + N(i) + "/skillvalue"), nullptr) << i;
        ASSERT_NE(Part<engine::Text>("skillpower" + N(i) + "/skilltext"), nullptr) << i;
        ASSERT_NE(Part<engine::Image>("skillpower" + N(i) + "/skillmask" + N(i)), nullptr) << i;
        ASSERT_NE(Btn(i), nullptr) << i;
        ASSERT_NE(Ready(i), nullptr) << i;
        // Empty at the start of a level: nothing to press, no cool-down, no pulse.
        EXPECT_FLOAT_EQ(Fill(i), 0);
        EXPECT_EQ(Count(i), "0");
        EXPECT_FALSE(Btn(i)->interactable());
        EXPECT_FLOAT_EQ(Mask(i), 0);
        EXPECT_FALSE(Ready(i)->activeSelf());
    }
}

TEST_F(SkillButtons, TheDisplayFollowsTheChargesThroughAFireAndARecharge) {
    SkillCore::AddPower(0, 250);
    EXPECT_FLOAT_EQ(Fill(0), 0.5f);
    EXPECT_EQ(Count(0), "2");
    EXPECT_TRUE(Btn(0)->interactable());
    EXPECT_TRUE(Pulsing(0));  // a charge has just come in
    EXPECT_FALSE(Btn(1)->interactable());

    Btn(0)->Press();
    EXPECT_DOUBLE_EQ(SkillCore::skillDatas[0].pneed, 150);
    EXPECT_EQ(Count(0), "1");
    EXPECT_FLOAT_EQ(Fill(0), 0.5f);
    EXPECT_TRUE(Btn(0)->interactable());
    EXPECT_FALSE(Ready(0)->activeSelf());  // hidden while the cool-down runs
    // Its own button dims for 3 s, the others for the shared 1 s.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Mask(i), 1) << i;

    Seconds(0.5f);
    EXPECT_NEAR(Mask(0), 1 - 0.5f / 3, 0.03f);
    EXPECT_NEAR(Mask(1), 0.5f, 0.03f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Mask(1), 0);
    EXPECT_FALSE(Ready(1)->activeSelf());  // no charge on skill 1: no ready pulse
    EXPECT_GT(Mask(0), 0.2f);

    // The last charge goes: the button cannot be pressed, the count says so.
    Btn(0)->Press();
    EXPECT_EQ(Count(0), "0");
    EXPECT_FLOAT_EQ(Fill(0), 0.5f);
    EXPECT_FALSE(Btn(0)->interactable());
    Btn(0)->Press();
    EXPECT_DOUBLE_EQ(SkillCore::skillDatas[0].pneed, 50);

    // Recharging during the cool-down waits for its end to pulse.
    SkillCore::AddPower(0, 60);
    EXPECT_EQ(Count(0), "1");
    EXPECT_NEAR(Fill(0), 0.1f, 1e-5);
    EXPECT_TRUE(Btn(0)->interactable());
    EXPECT_FALSE(Ready(0)->activeSelf());
    Seconds(3.1f);
    EXPECT_FLOAT_EQ(Mask(0), 0);
    EXPECT_TRUE(Ready(0)->activeSelf());
    // The pulse settles on the button.
    Seconds(1.0f);
    EXPECT_NEAR(Ready(0)->transform().localScale().x, 1, 1e-4);
}

TEST_F(SkillButtons, AShortCoolDownNeverCutsALongerOneShort) {
    SkillCore::AddPower(2, 200);
    SkillCore::AddPower(0, 100);
    Btn(2)->Press();  // 6 s on its own button
    Seconds(1.0f);
    Btn(0)->Press();  // 1 s shared: button 2 still has 5 s to go
    EXPECT_NEAR(Mask(2), 5.0f / 6, 0.03f);
    EXPECT_FLOAT_EQ(Mask(1), 1);  // button 1's 1 s display had ended: it restarts
    Seconds(2.0f);
    EXPECT_NEAR(Mask(2), 3.0f / 6, 0.03f);
}

TEST_F(SkillButtons, TheRageSkillShowsNoCoolDown) {
    SkillCore::AddPower(0, 100);
    SkillCore::SkillFire(SkillCore::kRageSkill);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Mask(i), 0) << i;
    EXPECT_EQ(Count(0), "1");
}

TEST_F(SkillButtons, ReopeningThePanelClearsARunningCoolDown) {
    SkillCore::AddPower(1, 150);
    Btn(1)->Press();
    EXPECT_FLOAT_EQ(Mask(1), 1);
    TouchPanel::Instance().Close();
    SkillCore::ReadLocalInfo();  // the next level
    TouchPanel::Instance().Show();
    EXPECT_FLOAT_EQ(Mask(1), 0);
    Seconds(6.0f);  // the old mask tween must not come back to life
    EXPECT_FLOAT_EQ(Mask(1), 0);
    EXPECT_FALSE(Btn(1)->interactable());
}

}  // namespace
