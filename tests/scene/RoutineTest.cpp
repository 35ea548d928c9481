/*
 * Checks when coroutine routines resume and what ends them. Routines::Start runs a routine up to
 * its first wait, and Engine::Frame then resumes it by frame, physics step or scaled game time.
 * Progress is read from a vector or flag that the routine holds by reference, so those locals must
 * outlive its last resumption.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
class Routines_ : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        Routines::Reset();
        Time::Reset();
        Engine::ClearSystems();
        Engine::ResetQuit();
    }
};

// Pushes before it waits, so n values need n waits. With n = 3, starting gives the first value,
// two frames give the others, and a third frame lets the loop end.
Routine Count(std::vector<int>& out, WaitAwaiter (*wait)(), int n) {
    for (int i = 0; i < n; ++i) {
        out.push_back(i);
        co_await wait();
    }
}

Routine WaitSeconds(bool& done, float s) {
    co_await Wait::Seconds(s);
    done = true;
}
}  // namespace

TEST_F(Routines_, RunsToFirstWaitAtOnceThenOncePerFrame) {
    std::vector<int> out;
    Routines::Start(Count(out, &Wait::NextFrame, 3));
    EXPECT_EQ(out.size(), 1u);
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(out.size(), 2u);
    Engine::Frame(1.0f / 60);
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Routines_, PhysicsStepWaitsFollowSteps) {
    std::vector<int> out;
    Routines::Start(Count(out, &Wait::PhysicsStep, 10));
    Engine::Frame(0.1f);  // five steps
    // One value from the start plus one for each of the five steps.
    EXPECT_EQ(out.size(), 6u);
}

TEST_F(Routines_, SecondsFollowScaledClock) {
    bool done = false;
    Routines::Start(WaitSeconds(done, 1.0f));
    Time::timeScale = 10;
    // At scale 10 a frame adds about 0.167 s: five reach 0.83 s, seven reach 1.17 s.
    for (int i = 0; i < 5; ++i) Engine::Frame(1.0f / 60);
    EXPECT_FALSE(done);
    for (int i = 0; i < 2; ++i) Engine::Frame(1.0f / 60);
    EXPECT_TRUE(done);
}

TEST_F(Routines_, StopsWithItsOwner) {
    std::vector<int> out;
    SceneObject* owner = SceneObject::Create("o");
    Routines::Start(Count(out, &Wait::NextFrame, 100), owner->ref());
    Engine::Frame(1.0f / 60);
    owner->SetActive(false);
    Engine::Frame(1.0f / 60);
    Engine::Frame(1.0f / 60);
    // One value from the start and one from the frame before the owner was deactivated.
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Routines_, StopByIdEndsIt) {
    std::vector<int> out;
    RoutineId id = Routines::Start(Count(out, &Wait::NextFrame, 100));
    Routines::Stop(id);
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_FALSE(Routines::IsRunning(id));
}
