/*
 * Checks where a boss enters: BossEntry::Place gets a planned spot and the hero's position and
 * answers with the spot to use. The set-up hangs a camera in PlayerCtrl::Rendercamera, and
 * WellInView judges spots through it at the current screen size. The tests cover a spot out of
 * view, one already in view, a run without a camera and a blocked line to the hero.
 */
#include "EnemiesFixture.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/enemies/BossEntry.h"
#include "game/enemies/OpenGround.h"

using engine::Vec3;

namespace {
// The run camera as the level scenes place it: above and behind the hero,
// looking down at him.
class BossEntryTest : public EnemiesTest {
protected:
    void SetUp() override {
        // Must run first: it resets the world and clears PlayerCtrl, so a camera made earlier
        // would not last.
        EnemiesTest::SetUp();
        engine::SceneObject* cam = engine::SceneObject::Create("PlayerCamera");
        cam->transform().SetPosition(hero + Vec3(0, 8, -8.6f));
        // The pitch fits the offset: atan(8 / 8.6) is about 42.9 degrees, so the view centre falls
        // on the hero.
        cam->transform().SetEulerAngles(Vec3(42.9f, 0, 0));
        PlayerCtrl::Rendercamera = cam->AddComponent<engine::Camera>();
    }
    Vec3 hero{3, 0, -2};
};
}  // namespace

TEST_F(BossEntryTest, APlannedSpotOffScreenBecomesOneThePlayerSees) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{844, 390}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        const Vec3 planned(20, 0, 20);
        // A spot already in view would come back unchanged, and the checks below would prove
        // nothing.
        ASSERT_FALSE(BossEntry::WellInView(planned)) << "the arena's spot lies beyond the view";
        const Vec3 p = BossEntry::Place(planned, hero);
        EXPECT_TRUE(BossEntry::WellInView(p));
        EXPECT_GE(glm::distance(p, hero), BossEntry::kMinHeroDistance - 1e-3f) << "not on top of the hero";
        EXPECT_GT(glm::dot(p - hero, planned - hero), 0) << "it comes from the planned side";
    }
}

TEST_F(BossEntryTest, ASpotInViewAndARunWithoutACameraKeepThePlan) {
    const Vec3 near = hero + Vec3(3.5f, 0, -1);
    ASSERT_TRUE(BossEntry::WellInView(near));
    EXPECT_EQ(BossEntry::Place(near, hero), near);
    // Without a camera nothing can be judged as unseen, so even a far spot comes back as planned.
    PlayerCtrl::Rendercamera = {};
    EXPECT_EQ(BossEntry::Place(Vec3(20, 0, 20), hero), Vec3(20, 0, 20));
}

TEST_F(BossEntryTest, ABarrierOnTheWayPicksAnotherSeenSpotWithAClearShot) {
    // The fixture's barrier stands across z = 6 from the origin's hero.
    hero = Vec3(0);
    // Moves along with the hero to keep the same offset; the view would otherwise still centre on
    // (3, 0, -2).
    PlayerCtrl::Rendercamera.Get()->gameObject()->transform().SetPosition(Vec3(0, 8, -8.6f));
    EXPECT_NE(engine::Templates::Instantiate("barrier"), nullptr);
    EnemiesTest::Frame();
    const Vec3 p = BossEntry::Place(Vec3(0, 0, 30), hero);
    EXPECT_TRUE(BossEntry::WellInView(p));
    EXPECT_TRUE(OpenGround::ClearShot(p, hero));
}
