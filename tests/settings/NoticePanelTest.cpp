/*
 * Exercises NoticeCore::Show in its plain and reward forms and the panel that draws them. A call
 * to Show fills the notice and opens the panel; a press on btnleft or btnright closes it and runs
 * that side's action, if one was given. The same panel object is reused from notice to notice, so
 * the tests also check that parts of an earlier notice are hidden again.
 */
#include "SettingsFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace settings_test;

namespace {

class NoticePanelTest : public PanelWorld {
protected:
    // A missing button gives 1e9, so a check for the centred position 0 fails instead of passing
    // by accident.
    static float LeftX() {
        auto* rt = engine::RectTransform::Of(Element(HudTag::NoticePanel, "btnleft"));
        return rt ? rt->anchoredPosition().x : 1e9f;
    }
};

TEST_F(NoticePanelTest, PlainNoticeWithOneButtonShowsItsTextAndClosesRunningNothing) {
    NoticeCore::Show("the text");
    ASSERT_TRUE(Shown(HudTag::NoticePanel));
    EXPECT_EQ(TextOf(HudTag::NoticePanel, "textinfo"), "the text");
    EXPECT_TRUE(Active(HudTag::NoticePanel, "textinfo"));
    EXPECT_FALSE(Active(HudTag::NoticePanel, "textTitle"));
    EXPECT_FALSE(Active(HudTag::NoticePanel, "textTip"));
    EXPECT_FALSE(Active(HudTag::NoticePanel, "btnright"));
    EXPECT_EQ(TextOf(HudTag::NoticePanel, "textleft"), Text(6));
    EXPECT_FLOAT_EQ(LeftX(), 0);
    Press(HudTag::NoticePanel, "btnleft");
    EXPECT_FALSE(Shown(HudTag::NoticePanel));
}

TEST_F(NoticePanelTest, EachButtonRunsOnlyItsOwnAction) {
    // Both actions are supplied on each pass, so a press that ran the wrong one, or both, would
    // show in the counters.
    for (const char* pressed : {"btnleft", "btnright"}) {
        SCOPED_TRACE(pressed);
        int left = 0, right = 0;
        NoticeCore::Show("sure?", [&] { ++left; }, [&] { ++right; }, true);
        EXPECT_TRUE(Active(HudTag::NoticePanel, "btnright"));
        EXPECT_EQ(TextOf(HudTag::NoticePanel, "textright"), Text(7));
        EXPECT_NE(LeftX(), 0);
        Press(HudTag::NoticePanel, pressed);
        EXPECT_EQ(left, std::string(pressed) == "btnleft" ? 1 : 0);
        EXPECT_EQ(right, std::string(pressed) == "btnright" ? 1 : 0);
        EXPECT_FALSE(Shown(HudTag::NoticePanel));
    }
}

TEST_F(NoticePanelTest, ANoticeOpenedByAButtonsActionStaysOnScreen) {
    // The action opens a notice from inside the press. A close that came after the action would
    // hide "second" along with "first".
    NoticeCore::Show("first", [] { NoticeCore::Show("second"); }, {}, true);
    Press(HudTag::NoticePanel, "btnleft");
    EXPECT_TRUE(Shown(HudTag::NoticePanel));
    EXPECT_EQ(TextOf(HudTag::NoticePanel, "textinfo"), "second");
    EXPECT_FALSE(Active(HudTag::NoticePanel, "btnright"));
}

TEST_F(NoticePanelTest, RewardNoticeShowsTitleTipAndOneSlotPerReward) {
    NoticeCore::Show("Sign In", "Watch?", {"img_2nd_coin1", "img_2nd_coin2"}, {300, 20}, {}, {}, true);
    EXPECT_FALSE(Active(HudTag::NoticePanel, "textinfo"));
    EXPECT_EQ(TextOf(HudTag::NoticePanel, "textTitle"), "Sign In");
    EXPECT_EQ(TextOf(HudTag::NoticePanel, "textTip"), "Watch?");
    engine::SceneObject* slots = Element(HudTag::NoticePanel, "rewardPar");
    ASSERT_NE(slots, nullptr);
    ASSERT_GE(slots->childCount(), 3u);
    EXPECT_TRUE(slots->child(0)->activeInHierarchy());
    EXPECT_TRUE(slots->child(1)->activeInHierarchy());
    EXPECT_FALSE(slots->child(2)->activeInHierarchy());
    // Within a slot, child 1 is the count text: slot 1 pairs the second image with the second
    // number, 20.
    EXPECT_EQ(slots->child(1)->child(1)->GetComponent<engine::Text>()->text(), "20");

    // More rewards than slots draw what fits; a plain notice then hides them all.
    NoticeCore::Show("t", "i", std::vector<std::string>(7, "img_2nd_coin1"), {1, 2}, {}, {}, false);
    EXPECT_TRUE(slots->child(2)->activeInHierarchy());
    // Seven images came with two counts, so the slot at index 2 has an image but no number and
    // must show an empty text.
    EXPECT_EQ(slots->child(2)->child(1)->GetComponent<engine::Text>()->text(), "");
    NoticeCore::Show("plain");
    for (size_t i = 0; i < slots->childCount(); ++i) EXPECT_FALSE(slots->child(i)->activeInHierarchy()) << i;
    EXPECT_FALSE(Active(HudTag::NoticePanel, "textTitle"));
    // The reward notice's values are kept, only not shown.
    EXPECT_EQ(NoticeCore::title, "t");
}

}  // namespace
