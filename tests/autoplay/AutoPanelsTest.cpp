// What the autoplayer answers: the draft card it takes and the buttons it
// taps, with video offers declined unless it was told otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/autoplay/AutoPanels.h"
#include "game/rules/RogueDeal.h"
#include "game/tables/Table.h"

namespace {
// Only the id and the type are filled in; the other fields keep whatever a default row holds.
RougueLike Row(int32_t id, int32_t taype) {
    RougueLike r;
    r.Id = id;
    r.Taype = taype;
    return r;
}
}  // namespace

TEST(AutoPanels, DraftTakesTheBestRankedCardAndNeverAReservedOne) {
    // `split` and `split2` share type 15 under different ids, which is what makes them tie on
    // rank. The two reserved rows likewise share type 13 but differ by id. The rows are named
    // locals because the cases below hold pointers to them.
    const RougueLike attack = Row(1, 1), crit = Row(3, 4), split = Row(15, 15), split2 = Row(40, 15);
    const RougueLike unlock = Row(kRogueUnlockId, 13), locked = Row(kRogueLockedId, 13);
    struct Case {
        std::string what;
        std::vector<const RougueLike*> dealt;
        // An index into `dealt`, counting the empty slots too, or -1 when no card may be taken. In
        // the third case the lone card sits behind a null, so the answer is 1 and not 0.
        int32_t slot;
    };
    const std::vector<Case> cases = {
        {"best rank wins", {&crit, &attack, &split}, 2},
        {"a tie keeps the first slot", {&split, &crit, &split2}, 0},
        {"empty slots are skipped", {nullptr, &crit, nullptr}, 1},
        {"the video unlock and the locked slot are never taken", {&unlock, &locked, &crit}, 2},
        {"only reserved cards: nothing to take", {&unlock, &locked}, -1},
        {"nothing dealt", {nullptr, nullptr, nullptr}, -1},
    };
    // The case text is streamed into the failure, and a failed EXPECT lets the remaining cases
    // run.
    for (const Case& c : cases) EXPECT_EQ(AutoPanels::PickCard(c.dealt), c.slot) << c.what;
}

TEST(AutoPanels, VideosAreDeclinedUnlessAllowedAndThenTriedFirst) {
    // Every button that starts a video, by panel.
    const std::vector<std::string> videoButtons = {"getbtn", "btnWatchAD", "btnPeloDbReward", "btnGetAtkBuff", "btnGetHpBuff",
                                                   "btnGetCritBuff"};
    auto isVideo = [&](const std::string& e) {
        return std::find(videoButtons.begin(), videoButtons.end(), e) != videoButtons.end();
    };
    // Walks the real answer table rather than a copy, so a panel added later is checked as well. A
    // new video button must also be added to the list above, or this test cannot recognise it.
    for (const PanelAnswer& a : AutoPanels::Answers()) {
        for (const std::string& e : AutoPanels::Choices(a, false))
            EXPECT_FALSE(isVideo(e)) << a.panel << "/" << e << " plays a video though videos are declined";
        const std::vector<std::string> withVideos = AutoPanels::Choices(a, true);
        // Panels without a video of their own have nothing to try first, so only the declined case
        // applies to them.
        if (!a.video.empty()) {
            // An assertion that stops the test, because `front()` on an empty vector is undefined.
            ASSERT_FALSE(withVideos.empty());
            EXPECT_TRUE(isVideo(withVideos.front())) << a.panel << " tries its video first when allowed";
        }
    }
}

TEST(AutoPanels, EveryRunEndAndOfferScreenHasAPlainWayOut) {
    // A screen with no answer would stop a soak run for good.
    for (const char* name : {"RevivalPanel", "DeadPanel", "DoubleRogueItemPanel", "RecoverHpPanel", "WeaponTrialPanel",
                             "DestinyPanel", "ExtraReinforcePanel", "ChestPanel", "InitPanel"}) {
        const auto& answers = AutoPanels::Answers();
        auto it = std::find_if(answers.begin(), answers.end(), [&](const PanelAnswer& a) { return a.panel == name; });
        // Stops here if the panel is missing, since the checks below dereference the iterator.
        ASSERT_NE(it, answers.end()) << name;
        EXPECT_FALSE(it->plain.empty()) << name;
        EXPECT_TRUE(it->modal) << name;
    }
}
