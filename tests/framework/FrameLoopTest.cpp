/*
 * Checks who gets called in a frame, in what order and what a pause holds back. Objects register
 * with MonoBase, plain callbacks with FrameDispatcher, and delayed steps with TimeUtil or
 * MonoTween; Engine::Frame then drives them all. The play flag behind the IsGamePlay hook stands
 * for the pause, and the tween clock keeps running while it is off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/BaseObj.h"
#include "game/framework/FrameDispatcher.h"
#include "game/framework/GameHooks.h"
#include "game/framework/MonoBase.h"
#include "game/framework/MonoTween.h"
#include "game/framework/TimeUtil.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;
bool g_play = true;

// Writes its name to the shared call log on each update. With exitSelf set it also takes itself
// off the list in the middle of the pass, for which mono must be set.
struct Probe : BaseObj {
    std::string name;
    MonoBase* mono = nullptr;
    bool exitSelf = false;
    void Update() override {
        g_calls.push_back(name);
        if (exitSelf) mono->RemoveUpdate(this);
    }
};

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        Time::Reset();
        Engine::ClearSystems();
        Engine::ResetQuit();
        TweenManager::Clear();
        TweenCore::Clear();
        GameHooks::Reset();
        g_calls.clear();
        g_play = true;
        GameHooks::IsGamePlay = [] { return g_play; };
        // ClearSystems has emptied the stages, so the tween clock must be added again; without it
        // no delayed call here would ever come due.
        Engine::AddSystem(Stage::Tweens, [] { TweenManager::Update(Time::deltaTime); });
        mono = SceneObject::Create("boot")->AddComponent<MonoBase>();
    }
    void TearDown() override {
        World::Get().Reset();
        GameHooks::Reset();
        TweenManager::Clear();
    }
    void Frame() { Engine::Frame(1.0f / 60); }
    MonoBase* mono = nullptr;
};
}  // namespace

TEST_F(FrameLoop, UpdatesLastRegisteredFirst) {
    Probe a, b, c;
    a.name = "a", b.name = "b", c.name = "c";
    mono->AddUpdate(&a);
    mono->AddUpdate(&b);
    mono->AddUpdate(&c);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c", "b", "a"}));
    // _count is the index of the last entry, not the number of entries: three objects give 2 and
    // an empty list gives -1.
    EXPECT_EQ(mono->_count, 2);
}

TEST_F(FrameLoop, ObjectExitingDuringItsUpdateSkipsNoOneAndRepeatsNoOne) {
    Probe a, b, c;
    a.name = "a", b.name = "b", c.name = "c";
    b.exitSelf = true;
    b.mono = mono;
    for (Probe* p : {&a, &b, &c}) mono->AddUpdate(p);
    Frame();
    // The pass runs from the back, so when b leaves, only c, already called, can change place.
    // Then a still gets its one call.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(mono->_count, 1);
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c", "a"}));
}

TEST_F(FrameLoop, PausedPlaySkipsObjectsAndGameplayStepsButNotAlwaysSteps) {
    int enemySteps = 0, musicSteps = 0;
    GameHooks::EnemyManagerUpdate = [&] { ++enemySteps; };
    GameHooks::MusicManagerUpdate = [&] { ++musicSteps; };
    Probe a;
    a.name = "a";
    mono->AddUpdate(&a);
    mono->AddfixeUpdate(&a);
    g_play = false;
    Engine::Frame(0.1f);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(enemySteps, 0);
    EXPECT_EQ(musicSteps, 1);
    g_play = true;
    Engine::Frame(0.04f);  // two physics steps and one frame
    // The probe is on both lists, so two physics steps and one frame add up to three calls, while
    // the enemy step runs once per frame.
    EXPECT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(enemySteps, 1);
}

TEST_F(FrameLoop, ResetExitsEverythingAndEmptiesBothLists) {
    struct Exiter : BaseObj {
        int exits = 0;
        void Exit() override { ++exits; }
    } a, b;
    mono->AddUpdate(&a);
    mono->AddfixeUpdate(&b);
    mono->ReSetUpdate();
    EXPECT_EQ(a.exits, 1);
    EXPECT_EQ(b.exits, 1);
    EXPECT_EQ(mono->_count, -1);
    EXPECT_EQ(mono->_fixecount, -1);
}

TEST_F(FrameLoop, DispatcherKeepsOneOfEqualCallbacksAndRunsNewOnesNextFrame) {
    struct Step {
        int calls = 0;
        bool added = false;
        Step* other = nullptr;
        void Run() {
            ++calls;
            if (other && !added) {
                added = true;
                FrameDispatcher::Instance()->AddUpdate(other, &Step::Run);
            }
        }
    } a, b;
    a.other = &b;
    FrameDispatcher* d = FrameDispatcher::Instance();
    d->AddUpdate(&a, &Step::Run);
    d->AddUpdate(&a, &Step::Run);
    EXPECT_EQ(d->Count(), 1u);
    // In this frame a registers b while the dispatcher is running, and b has to wait for the next
    // one. After the third frame a still stands at 2 calls, because it was removed before it.
    Frame();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);
    Frame();
    EXPECT_EQ(b.calls, 1);
    d->RemoveUpdate(&a, &Step::Run);
    Frame();
    EXPECT_EQ(a.calls, 2);
}

TEST_F(FrameLoop, DelayInvokeFrozenByTimeScaleZeroUntilResumed) {
    bool fired = false;
    Tween t = TimeUtil::DelayInvoke([&] { fired = true; }, 0.5f);
    t.SetTimeScale(0);  // as an owner does on "VantoAniPause"
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(fired);
    t.SetTimeScale(1);
    // The 60 frozen frames must not count. From here 25 frames make about 0.42 seconds, short of
    // the 0.5, and ten more make about 0.58.
    for (int i = 0; i < 25; ++i) Frame();
    EXPECT_FALSE(fired);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(fired);
}

TEST_F(FrameLoop, MonoTweenStepDueDuringPauseRunsInFirstFrameAfter) {
    MonoTween reload;
    int steps = 0;
    reload.DelayCall([&] { ++steps; }, 0.3f);
    reload.Start();
    g_play = false;
    // A full second passes on the tween clock, so the 0.3 second step comes due while play is off.
    // It must be held, not dropped, and run once play resumes.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(steps, 0);
    g_play = true;
    Frame();
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(reload.IsPlaying());
}

TEST_F(FrameLoop, MonoTweenStartWhileRunningIsIgnoredAndKillThenRestartRunsNewStepOnce) {
    MonoTween q;
    int oldSteps = 0, newSteps = 0;
    q.DelayCall([&] { ++oldSteps; }, 0.1f);
    q.Start();
    q.Start();
    EXPECT_EQ(TweenCore::tweencount, 1);
    // Kill must drop the queued step as well as the running tween; otherwise the old step would
    // run in the restarted sequence, since 30 frames cover both delays.
    q.Kill();
    q.DelayCall([&] { ++newSteps; }, 0.1f);
    q.Start();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(oldSteps, 0);
    EXPECT_EQ(newSteps, 1);
    EXPECT_EQ(TweenCore::tweencount, 0);
}

TEST_F(FrameLoop, MonoTweenStepsRunInOrderWithTheirDelays) {
    MonoTween q;
    std::vector<double> at;
    q.DelayCall([&] { at.push_back(Time::time); }, 0.2f);
    q.DelayCall([&] { at.push_back(Time::time); }, 0.5f);
    q.Start();
    for (int i = 0; i < 60; ++i) Frame();
    ASSERT_EQ(at.size(), 2u);
    // A delay counts from the step before it, so the second is due at 0.2 + 0.5 = 0.7. The
    // tolerances allow about two and three frames of 1/60 second.
    EXPECT_NEAR(at[0], 0.2, 0.034);
    EXPECT_NEAR(at[1], 0.7, 0.05);
}
