/*
 * Checks the object pools that hand out and take back bullets, blood and effects. ObjPool makes a
 * set number up front, parks returned objects in a queue and grows when it runs empty, while
 * ObjPoolRound hands its objects out in a ring. PoolManager holds the pools by kind and fills them
 * through a warm-up spread over calls, and BOSSloopFx keeps the boss rings. New objects hang under
 * GameEnter::gamebase, so it must exist before a pool is filled.
 */
#include <gtest/gtest.h>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Paths.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/framework/BOSSloopFx.h"
#include "game/framework/BaseObj.h"
#include "game/framework/GameEnter.h"
#include "game/framework/MonoBase.h"
#include "game/framework/PoolManager.h"

using namespace engine;

namespace {
class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        Templates::ClearCache();
        PoolManager::Clear();
        BOSSloopFx::Clear();
        Paths::SetContentDir(LS_FRAMEWORK_FIXTURES);
        GameEnter::gamebase = SceneObject::Create("gamebase");
        tpl = Templates::Load("bullet0");
        ASSERT_NE(tpl, nullptr);
    }
    void TearDown() override {
        World::Get().Reset();
        // The world reset has destroyed this object, so the static pointer must not be left
        // pointing at it.
        GameEnter::gamebase = nullptr;
        PoolManager::Clear();
    }
    Template* tpl = nullptr;
};
}  // namespace

TEST_F(Pools, ParkedObjectsAreReusedBeforeNewOnesAreMade) {
    ObjPool pool;
    pool.Init(0, 0, tpl, 2, nullptr);
    BaseObj* a = pool.GetObj();
    pool.PushObj(a);
    // Two objects were made and one was taken and returned, so the queue holds the untouched one
    // ahead of a. That one comes out first, then a, and nothing new is made.
    BaseObj* b = pool.GetObj();
    BaseObj* c = pool.GetObj();
    EXPECT_NE(b, a);  // the queue hands out the oldest parked first
    EXPECT_EQ(c, a);
    EXPECT_EQ(pool.CreatedCount(), 2u);
}

TEST_F(Pools, FullPoolGrowsAndKeepsEveryReturnedObject) {
    ObjPool pool;
    pool.Init(0, 0, tpl, 10, nullptr);
    std::vector<BaseObj*> live;
    // The eleventh request finds the queue empty and makes one more object, which the pool later
    // keeps like the rest.
    for (int i = 0; i < 11; ++i) live.push_back(pool.GetObj());
    EXPECT_EQ(pool.CreatedCount(), 11u);
    for (BaseObj* o : live) pool.PushObj(o);
    EXPECT_EQ(pool.ParkedCount(), 11u);
}

// A pool that grew in a busy moment takes back everything it made, all at
// once, without touching the heap: the parking room grew with the pool.
TEST_F(Pools, EveryObjectComingBackAtOnceNeedsNoAllocation) {
    ObjPool pool;
    pool.Init(0, 0, tpl, 2, nullptr);
    std::vector<BaseObj*> live;
    for (int i = 0; i < 40; ++i) live.push_back(pool.GetObj());
    ASSERT_EQ(pool.CreatedCount(), 40u);
    // Counted only from here, so the growth of the pool and of the test's own vector is left out.
    const long before = HeapAllocations();
    for (BaseObj* o : live) pool.PushObj(o);
    EXPECT_EQ(HeapAllocations() - before, 0);
    EXPECT_EQ(pool.ParkedCount(), 40u);
    for (size_t i = 0; i < live.size(); ++i) EXPECT_EQ(pool.GetObj(), live[i]) << "oldest parked first";
}

TEST_F(Pools, TakenObjectIsLiveAndParkedObjectIsAwayAndInactive) {
    ObjPool pool;
    pool.Init(0, 0, tpl, 1, nullptr);
    BaseObj* o = pool.GetObj();
    EXPECT_FALSE(o->exit);
    EXPECT_TRUE(o->gameObject->activeSelf());
    EXPECT_EQ(o->gameObject->parent(), GameEnter::gamebase);
    pool.PushObj(o);
    EXPECT_FALSE(o->gameObject->activeSelf());
    EXPECT_EQ(o->transform->position(), ObjPool::posout);
}

TEST_F(Pools, ExitTwiceParksOnce) {
    PoolManager::bulletpool[0].Init(0, 0, tpl, 1, nullptr);
    BaseObj* o = PoolManager::GetObj(0, 0);
    ASSERT_NE(o, nullptr);
    o->Exit();
    // The second call must do nothing. An object parked twice could be handed out to two users at
    // once.
    o->Exit();
    EXPECT_EQ(PoolManager::bulletpool[0].ParkedCount(), 1u);
}

TEST_F(Pools, MissingTemplateAndMeleeWeaponGiveAbsent) {
    PoolManager::Init();
    EXPECT_EQ(PoolManager::GetObj(0, 5), nullptr);  // the sword has no projectile
    EXPECT_EQ(PoolManager::GetObj(0, 1), nullptr);  // no template for it in the fixture
    EXPECT_NE(PoolManager::GetObj(0, 0), nullptr);
    EXPECT_EQ(PoolManager::GetObj(99, 0), nullptr);
}

TEST_F(Pools, DestroyedSceneObjectIsReplacedWhenTaken) {
    ObjPool pool;
    pool.Init(0, 0, tpl, 1, nullptr);
    BaseObj* o = pool.GetObj();
    pool.PushObj(o);
    World::Get().Destroy(o->gameObject, 0);
    // Destroy only marks the object, and it goes at the end of the frame; the pool still has the
    // entry parked and has to notice when it is taken.
    World::Get().RunEndOfFrame();
    BaseObj* again = pool.GetObj();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->SceneObjectAlive());
    EXPECT_NE(again, o);
}

TEST_F(Pools, RingHandsOutInTurnAndWrapsWhateverTheState) {
    ObjPoolRound ring;
    ring.Init(5, 0, tpl, 10, nullptr);
    BaseObj* first = ring.GetObj();
    for (int i = 0; i < 9; ++i) ring.GetObj();
    // Nothing was returned, yet the eleventh request gets the first object again: a ring does not
    // check whether its objects are still in use.
    EXPECT_EQ(ring.GetObj(), first);
}

TEST_F(Pools, SubsystemFactoryDecidesTheClass) {
    struct Special : BaseObj {
        bool bound = false;
        void Bind() override { bound = true; }
    };
    // Registered before Init, so the pool's objects are built through this factory.
    PoolManager::RegisterFactory(0, [](int, int) { return std::make_unique<Special>(); });
    PoolManager::Init();
    auto* o = dynamic_cast<Special*>(PoolManager::GetObj(0, 0));
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->bound);
    // Taken off again, so later tests do not depend on this local class.
    PoolManager::RegisterFactory(0, nullptr);
}

// The boot builds the pools at once but makes their objects a few a frame,
// pool by pool in boot order (the fixture has bullet0, blood, then the diefx0 ring).
TEST_F(Pools, WarmUpMakesObjectsAFewAtATimeInBootOrder) {
    PoolManager::Init();
    auto made = [] {
        return std::vector<size_t>{PoolManager::bulletpool[0].CreatedCount(), PoolManager::bloodpool.CreatedCount(),
                                   PoolManager::diefxpool[0].Size()};
    };
    EXPECT_TRUE(PoolManager::WarmingUp());
    EXPECT_EQ(made(), (std::vector<size_t>{0, 0, 0}));
    EXPECT_FALSE(PoolManager::WarmUp(15));
    // The budget of 15 covers the 10 bullets and half of the blood, and the ring has to wait. The
    // next call needs only 15 of its 100, which makes 30 objects under gamebase.
    EXPECT_EQ(made(), (std::vector<size_t>{10, 5, 0}));
    EXPECT_EQ(PoolManager::bloodpool.ParkedCount(), 5u);
    EXPECT_TRUE(PoolManager::WarmUp(100));
    EXPECT_EQ(made(), (std::vector<size_t>{10, 10, 10}));
    EXPECT_FALSE(PoolManager::WarmingUp());
    EXPECT_EQ(GameEnter::gamebase->children().size(), 30u);
}

// Taking an object before the warm-up is through makes every owed object
// first, so the pools hold what an all-at-once boot would and none grows.
TEST_F(Pools, TakingAnObjectDuringTheWarmUpFinishesItFirst) {
    PoolManager::Init();
    // Three objects are made and 27 are still owed. GetBlood then makes those first, so ten blood
    // objects exist and nine stay parked after one is taken.
    PoolManager::WarmUp(3);
    BaseObj* blood = PoolManager::GetBlood();
    ASSERT_NE(blood, nullptr);
    EXPECT_FALSE(PoolManager::WarmingUp());
    EXPECT_EQ(PoolManager::bloodpool.CreatedCount(), 10u);
    EXPECT_EQ(PoolManager::bloodpool.ParkedCount(), 9u);
    EXPECT_EQ(PoolManager::bulletpool[0].CreatedCount(), 10u);
    EXPECT_EQ(PoolManager::diefxpool[0].Size(), 10u);
}

TEST_F(Pools, BossRingsMadeUpFrontAndLaterOnesStartHigher) {
    BOSSloopFx::Init();
    EXPECT_EQ(BOSSloopFx::Parked(0), 5u);
    for (SceneObject* ring : GameEnter::gamebase->children())
        EXPECT_EQ(ring->transform().position(), Vec3(10000, 10000, 10000)) << "rings waiting for a boss glow on the map";
    EXPECT_EQ(BOSSloopFx::Parked(1), 0u);  // no template in the fixture
    // Empties the five made up front, so the next request has to make a sixth, which starts at a
    // height of 0.1.
    for (int i = 0; i < 5; ++i) ASSERT_NE(BOSSloopFx::GetObj(0), nullptr);
    SceneObject* extra = BOSSloopFx::GetObj(0);
    ASSERT_NE(extra, nullptr);
    EXPECT_NEAR(extra->transform().localPosition().y, 0.1f, 1e-5f);
    // A ring made later is parked like the others: it joins the queue and moves far off the map.
    BOSSloopFx::PushObj(0, extra);
    EXPECT_EQ(BOSSloopFx::Parked(0), 1u);
    EXPECT_EQ(extra->transform().localPosition(), Vec3(10000, 10000, 10000));
}
