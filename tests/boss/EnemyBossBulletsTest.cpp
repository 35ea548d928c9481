/*
 * Checks the boss's beam, ball laser and sword without running the boss. The projectiles come from
 * PoolManager by index and are stepped with physics on, while the sword is built on a small
 * hand-made object tree and stepped by explicit seconds. Their hits reach the tests as HurtPalyer
 * messages, counted in heroHits. The reach of the beam and of the sword is also checked alone,
 * through the static functions Covers and InArc.
 */
#include "BossFixture.h"
#include "game/enemies/EnemyBallLaserBullet.h"
#include "game/enemies/EnemyLaserBullet.h"
#include "game/enemies/EnemySwordWeapon.h"

using engine::Vec3;

namespace {
class BossBullets : public BossTest {};
}  // namespace

TEST_F(BossBullets, PoolsMakeTheBeamAndTheBallLaserByIndex) {
    BaseObj* beam = PoolManager::GetObj(BaseObjType::enemyBossBullet, 2);
    BaseObj* ball = PoolManager::GetObj(BaseObjType::enemyBossBullet, 6);
    BaseObj* plain = PoolManager::GetObj(BaseObjType::enemyBossBullet, 0);
    EXPECT_NE(dynamic_cast<EnemyLaserBullet*>(beam), nullptr);
    EXPECT_NE(dynamic_cast<EnemyBallLaserBullet*>(ball), nullptr);
    // Without this check the next one would prove nothing, as a null pointer also fails the cast.
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<EnemyLaserBullet*>(plain), nullptr);
    // An index the pools cannot serve gives null, not some default projectile.
    EXPECT_EQ(PoolManager::GetObj(BaseObjType::enemyBossBullet, 5), nullptr);
}

TEST_F(BossBullets, LaserHurtsOnlyAheadOfItsOriginAndWithinItsWidth) {
    struct Case {
        Vec3 hero;
        bool hit;
    } cases[] = {
        {Vec3(0, 0, 5), true},    {Vec3(0.7f, 0, 5), true}, {Vec3(-0.8f, 0, 5), false},
        {Vec3(0, 0, -1), false},  // behind
        {Vec3(0, 0, 11), false},  // past its length
        {Vec3(0, 0, 0), false},   // on the origin itself
    };
    // The origin is 3 above the hero and still hits, so height is ignored. The edge of the beam
    // lies between 0.7 and 0.8 to the side.
    for (const Case& c : cases)
        EXPECT_EQ(EnemyLaserBullet::Covers(Vec3(0, 3, 0), Vec3(0, 0, 1), 10, c.hero), c.hit)
            << c.hero.x << "," << c.hero.z;
}

TEST_F(BossBullets, BeamHurtsEveryPhysicsStepTheHeroStandsInIt) {
    auto* beam = dynamic_cast<EnemyLaserBullet*>(PoolManager::GetObj(BaseObjType::enemyBossBullet, 2));
    ASSERT_NE(beam, nullptr);
    beam->transform->SetPosition(Vec3(0, 0, -3));
    // So long a range keeps the beam in play for all twenty steps.
    beam->range = 1000000;
    beam->SetMoveSpeed(2, 8, 3);
    // One hit per physics step with no pause between hits, so ten frames make ten.
    Frame(10, true);
    EXPECT_EQ(heroHits, 10);
    beam->transform->SetPosition(Vec3(0, 0, 3));  // the hero is now behind it
    Frame(10, true);
    EXPECT_EQ(heroHits, 10);
}

TEST_F(BossBullets, BallLaserHurtsAtItsFastRateThenFadesForASecond) {
    auto* ball = dynamic_cast<EnemyBallLaserBullet*>(PoolManager::GetObj(BaseObjType::enemyBossBullet, 6));
    ASSERT_NE(ball, nullptr);
    ball->transform->SetPosition(Vec3(1, 0, 0));
    ball->dir = Vec3(1, 0, 0);
    // Life is range over speed: 0.05 / 0.1 = 0.5 s, or 32 frames. The 33 frames below end just
    // after it.
    ball->range = 0.05f;
    ball->SetMoveSpeed(2, 0.1, 4);  // half a second of life
    Frame(33, true);
    EXPECT_EQ(heroHits, 7);  // at 0 s, then every 0.08 s
    EXPECT_FALSE(ball->isAwake);
    EXPECT_FALSE(ball->exit);  // still fading
    // The fade takes 64 frames after those 32, so it ends near frame 96: frame 93 is still fading
    // and frame 99 is past it.
    Frame(60, true);
    EXPECT_EQ(heroHits, 7);
    EXPECT_FALSE(ball->exit);
    Frame(6, true);
    EXPECT_TRUE(ball->exit);
    EXPECT_LT(ball->transform->localScale().x, 0.25f);
    // Taken again, it is whole.
    EnemyBallLaserBullet* again = nullptr;
    // The pool may hand out other copies first, so keep taking until this one comes round.
    for (int i = 0; i < 20 && again != ball; ++i)
        again = dynamic_cast<EnemyBallLaserBullet*>(PoolManager::GetObj(BaseObjType::enemyBossBullet, 6));
    ASSERT_EQ(again, ball);
    EXPECT_FLOAT_EQ(again->transform->localScale().x, 1);
    EXPECT_TRUE(again->isAwake);
}

TEST_F(BossBullets, SwordSlashChecksItsArcEvenlyOverOneAndAHalfSeconds) {
    // chest -> weapon2, with the slash effect under the model's root.
    engine::SceneObject* root = engine::SceneObject::Create("boss");
    engine::SceneObject* chest = engine::SceneObject::Create("chest", root);
    engine::SceneObject* w2 = engine::SceneObject::Create("weapon2", chest);
    engine::SceneObject* slash = engine::SceneObject::Create("slash", engine::SceneObject::Create("fx_weapon6_2_4", root));
    slash->AddComponent<engine::ParticleSystem>();
    // Facing is turned 30 degrees to the left of the chest's forward.
    const Vec3 facing(-0.5f, 0, 0.8660254f);
    // Puts the hero, at the origin, 2 units ahead along the facing, well within reach.
    chest->transform().SetPosition(-facing * 2.0f);
    EnemySwordWeapon sword;
    // Init is given only weapon2 yet hides the slash, so it finds it through the tree, which must
    // be complete by now.
    sword.Init(w2);
    EXPECT_FALSE(slash->activeSelf());  // hidden until it strikes
    sword.Fire();
    EXPECT_TRUE(slash->activeSelf());
    EXPECT_EQ(slash->parent(), chest);  // the slash follows the chest
    EXPECT_EQ(heroHits, 1);  // AtkSeg[3] = 3: at 0, 0.5 and 1 s
    // Checks fall every 1.5 / 3 = 0.5 s. The steps add up to 0.49, 0.51, 1.01 and 3.01 s, so the
    // second and third hits come on the second and third steps, and nothing follows.
    sword.Step(0.49f);
    EXPECT_EQ(heroHits, 1);
    sword.Step(0.02f);
    EXPECT_EQ(heroHits, 2);
    sword.Step(0.5f);
    EXPECT_EQ(heroHits, 3);
    sword.Step(2);
    EXPECT_EQ(heroHits, 3);
}

TEST_F(BossBullets, SwordArcUsesWholeUnitsOfReachAndHalfItsAngle) {
    const Vec3 facing(-0.5f, 0, 0.8660254f);
    const engine::Quat none(1, 0, 0, 0);
    struct Case {
        Vec3 hero;
        bool hit;
    } cases[] = {
        {facing * 3.9f, true},
        {facing * 4.2f, false},  // inside 4.5 but reach counts whole units
        {engine::AngleAxis(44, Vec3(0, 1, 0)) * facing * 2.0f, true},
        {engine::AngleAxis(-46, Vec3(0, 1, 0)) * facing * 2.0f, false},
        {-facing * 2.0f, false},
    };
    // Reach is trunc(4.5) = 4, so 3.9 hits and 4.2 misses. Half of 90 is 45, so 44 degrees off the
    // facing hits and 46 misses.
    for (const Case& c : cases)
        EXPECT_EQ(EnemySwordWeapon::InArc(Vec3(0), none, std::trunc(4.5f), 90, c.hero), c.hit) << c.hero.x;
}
