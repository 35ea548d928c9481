// The shop's image guides: each guide walks its own pages (one text line per
// tap, then the next page), the end action runs once, and the profile keeps
// the guide as seen across a restart.
#include "GuideFixture.h"

#include "game/ui/GuidePanel.h"

namespace {

GuidePanel* Panel() { return HudCore::Get<GuidePanel>(HudTag::GuidePanel); }

void Tap() {
    engine::SceneObject* o = Panel()->gameObject()->FindChild("imgMask");
    ASSERT_NE(o, nullptr);
    o->GetComponent<engine::Button>()->Press();
}

// Taps through a guide, noting the page under each tap; stops when it closes.
std::vector<int32_t> PagesOf(GuideId id, int* ends) {
    GuideCore::SetImageGuide(id, [ends] { ++*ends; });
    std::vector<int32_t> pages;
    for (int i = 0; i < 40 && Panel()->isShow; ++i) {
        pages.push_back(GuideCore::CurGuideIndex);
        Tap();
    }
    return pages;
}

}  // namespace

TEST_F(GuideTest, EachImageGuideShowsItsPagesAndEndsOnce) {
    struct Case {
        GuideId id;
        std::vector<int32_t> pages;
    } cases[] = {
        {GuideId::ShopGeneGuide, {0, 1, 2, 3, 4, 5, 6}},
        {GuideId::ShopSwordGuide, {7}},
        {GuideId::ShopBallLaserGunGuide, {8}},
        {GuideId::HalfPriceVipGuide, {9, 10, 11}},
    };
    for (const Case& c : cases) {
        int ends = 0;
        EXPECT_EQ(PagesOf(c.id, &ends), c.pages) << int(c.id);
        EXPECT_EQ(ends, 1) << "guide " << int(c.id) << "'s end action";
        EXPECT_FALSE(Panel()->isShow);
        // A later close of the closed panel runs nothing again.
        HudCore::CloseHud(HudTag::GuidePanel);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(GuideTest, NotePagesHideTheCharacterAndShowTheNote) {
    GuideCore::SetImageGuide(GuideId::ShopGeneGuide, nullptr);
    for (int i = 0; i < 5; ++i) Tap();
    ASSERT_EQ(GuideCore::CurGuideIndex, 5);
    GuidePanel* p = Panel();
    EXPECT_FALSE(ElementActive(p, "imgCharacter"));
    EXPECT_FALSE(ElementActive(p, "txtGuideInfo"));
    EXPECT_TRUE(ElementActive(p, "txtGuideNote"));
    EXPECT_EQ(p->m_TxtGuideNote.Get()->text(), LocalizeCore::Get(357));
    EXPECT_TRUE(ElementActive(p, "guideContent/imgGuide0")) << "page 5's picture";
    Tap();
    EXPECT_TRUE(ElementActive(p, "imgCharacter"));
    EXPECT_FALSE(ElementActive(p, "txtGuideNote"));
    EXPECT_EQ(p->m_TxtGuideInfo.Get()->text(), LocalizeCore::Get(358));
}

TEST_F(GuideTest, AGuideSeenOnceStaysSeenAfterARestart) {
    EXPECT_FALSE(GuideCore::Showed(GuideId::ShopSwordGuide));
    int ends = 0;
    PagesOf(GuideId::ShopSwordGuide, &ends);
    EXPECT_TRUE(GuideCore::Showed(GuideId::ShopSwordGuide));
    EXPECT_FALSE(GuideCore::Showed(GuideId::ShopGeneGuide));
    // A new start reads the profile back from the store.
    u.reset();
    u = std::make_unique<UserData>();
    u->OnCreate();
    EXPECT_TRUE(GuideCore::Showed(GuideId::ShopSwordGuide));
    EXPECT_FALSE(GuideCore::Showed(GuideId::ShopBallLaserGunGuide));
}

TEST_F(GuideTest, EnterAndTheControllersATurnThePage) {
    GuideCore::SetImageGuide(GuideId::HalfPriceVipGuide, nullptr);
    Run(0.1f);
    engine::Input::InjectKey(engine::KeyCode::Return, true);
    Run(0.1f);
    engine::Input::InjectKey(engine::KeyCode::Return, false);
    EXPECT_EQ(GuideCore::CurGuideIndex, 10);
    EXPECT_EQ(Panel()->m_TxtTip.Get()->text(), LocalizeCore::Get(2599));
    engine::Input::InjectKey(engine::KeyCode::PadA, true);
    Run(0.1f);
    EXPECT_EQ(GuideCore::CurGuideIndex, 11);
    EXPECT_EQ(Panel()->m_TxtTip.Get()->text(), LocalizeCore::Get(2699));
}
