/*
 * Checks the particle simulation without drawing: tests set the public fields, call Play, advance
 * time by hand with Step, and then look at the particle count or at the arrays from BuildDrawData.
 * Time moves only through Step or Simulate, so every count follows from the number of frames run.
 * The last test fills the same fields from JSON instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        // A fixed seed makes the random lifetimes the same on every run.
        Random::Seed(7);
        obj = SceneObject::Create("fx");
        ps = obj->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startLifetime = Vec2(1);
        ps->startSpeed = Vec2(0);
    }
    void TearDown() override { World::Get().Reset(); }
    // Steps whole frames: 0.9 s at 0.05 s is 18 steps. Adding 0.5 before the cast rounds to the
    // nearest count, so a quotient of 17.999 does not lose a frame.
    void Run(float seconds, float frame = 0.05f) {
        for (int i = 0, n = int(seconds / frame + 0.5f); i < n; ++i) ps->Step(frame);
    }
    SceneObject* obj = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAndDiesWithItsLifetime) {
    ps->bursts = {{0, 30}};
    ps->Play();
    ps->Step(0.05f);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_FALSE(ps->isEmitting() && ps->time() > ps->duration);
    // 19 steps have now passed, 0.95 s of a 1 s life. The two frames of the next Run bring it to
    // 1.05 s, past the end.
    Run(0.9f);
    EXPECT_EQ(ps->particleCount(), 30);
    Run(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondForOneCycle) {
    ps->rateOverTime = 10;
    ps->duration = 2;
    ps->startLifetime = Vec2(10);
    ps->Play();
    Run(1.0f);
    EXPECT_EQ(ps->particleCount(), 10);
    // Three seconds have run in total, but emission ends with the 2 s cycle: 10 per second * 2 s =
    // 20.
    Run(2.0f);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());  // particles still live
}

TEST_F(ParticleSystemTest, LoopingBurstsRepeatEveryCycle) {
    ps->loop = true;
    ps->duration = 0.5f;
    ps->bursts = {{0, 5}, {0.25f, 1}};
    ps->startLifetime = Vec2(10);
    ps->Play();
    // 38 frames end just before the fifth cycle at 2.0 s. Each of the four cycles gives 5 + 1
    // particles, the last single one at 1.75 s, and the 10 s life keeps them all countable.
    Run(1.9f);  // cycles at 0, 0.5, 1.0, 1.5
    EXPECT_EQ(ps->particleCount(), 4 * 6);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, RandomLifetimesStayInTheirRange) {
    ps->bursts = {{0, 100}};
    ps->maxParticles = 100;
    ps->startLifetime = Vec2(0.5f, 1.0f);
    ps->Play();
    // The three checks fall at 0.45 s, below the shortest life, at 0.75 s, inside the range, and
    // at 1.05 s, beyond the longest.
    Run(0.45f);
    EXPECT_EQ(ps->particleCount(), 100);
    Run(0.3f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 100);
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ps->bursts = {{0, 500}};
    ps->maxParticles = 100;
    ps->Play();
    ps->Step(0.02f);
    EXPECT_EQ(ps->particleCount(), 100);
}

TEST_F(ParticleSystemTest, StartDelayHoldsEmission) {
    ps->startDelay = 0.5f;
    ps->bursts = {{0, 3}};
    ps->Play();
    // The checks stand on both sides of the 0.5 s delay, at 0.4 s and 0.6 s. The burst time of 0
    // counts from the end of the delay.
    Run(0.4f);
    EXPECT_EQ(ps->particleCount(), 0);
    Run(0.2f);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, StopPauseClearAndPlay) {
    ps->loop = true;
    ps->rateOverTime = 20;
    ps->Play();
    Run(0.5f);
    ps->Stop();
    const int left = ps->particleCount();
    EXPECT_GT(left, 0);
    EXPECT_FALSE(ps->isEmitting());
    // The oldest particle reaches at most 0.7 s here, under the fixture's 1 s lifetime.
    Run(0.2f);
    EXPECT_EQ(ps->particleCount(), left);  // no new ones; none old enough to die
    ps->Pause();
    Run(5.0f);
    EXPECT_EQ(ps->particleCount(), left);  // frozen: nobody ages
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, SimulateJumpsAheadAsIfTimeHadPassed) {
    ps->loop = true;
    ps->rateOverTime = 10;
    ps->startLifetime = Vec2(2);
    ps->Simulate(6.3f);
    EXPECT_NEAR(ps->time(), 6.3f, 1e-3f);
    // At 10 per second and a 2 s life, about 20 are alive at once. The tolerance of 1 covers a
    // particle born or dying right at the boundary.
    EXPECT_NEAR(ps->particleCount(), 20, 1);  // the last two seconds' worth
    ps->Restart();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->time(), 0.0f);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, GravityAndConeDirectionMoveParticles) {
    ps->bursts = {{0, 1}};
    // With no cone spread the particle leaves exactly along the direction, so its path can be
    // worked out by hand.
    ps->coneAngle = 0;
    ps->direction = Vec3(1, 0, 0);
    ps->startSpeed = Vec2(2);
    ps->startLifetime = Vec2(5);
    ps->gravity = 1;
    ps->Play();
    Run(1.0f);
    ParticleDrawData d;
    ps->BuildDrawData(d);
    ASSERT_EQ(d.positions.size(), 1u);
    // After 1 s, x is 2 * 1 = 2 and y is -0.5 * 9.8 * 1 = -4.9, so gravity is a multiple of normal
    // gravity and not an acceleration. The wider tolerance on y allows for the error of 0.05 s
    // steps.
    EXPECT_NEAR(d.positions[0].x, 2.0f, 0.1f);
    EXPECT_NEAR(d.positions[0].y, -4.9f, 0.3f);
    EXPECT_NEAR(d.positions[0].z, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, LocalSpaceFollowsTheObjectWorldSpaceStays) {
    SceneObject* other = SceneObject::Create("fx2");
    ParticleSystem* world = other->AddComponent<ParticleSystem>();
    // The fixture configured only ps, so both systems get the same settings here and differ in
    // nothing but their space.
    for (ParticleSystem* p : {ps, world}) {
        p->playOnAwake = false;
        p->startSpeed = Vec2(0);
        p->startLifetime = Vec2(5);
        p->bursts = {{0, 1}};
    }
    world->space = ParticleSpace::World;
    ps->Play();
    world->Play();
    ps->Step(0.05f);
    world->Step(0.05f);
    // The objects move after emission and no Step follows, so any difference in the drawn
    // positions comes from the space alone.
    obj->transform().SetPosition(Vec3(10, 0, 0));
    other->transform().SetPosition(Vec3(10, 0, 0));
    ParticleDrawData a, b;
    ps->BuildDrawData(a);
    world->BuildDrawData(b);
    EXPECT_EQ(a.positions[0], Vec3(10, 0, 0));
    EXPECT_EQ(b.positions[0], Vec3(0, 0, 0));
}

TEST_F(ParticleSystemTest, SizeAndColourOverLife) {
    ps->bursts = {{0, 1}};
    ps->startSize = Vec2(2);
    ps->startColorA = ps->startColorB = Vec4(1, 0.5f, 0, 1);
    ps->sizeOverLife = {{0, 1}, {1, 0}};
    ps->colorOverLife = {{0, Vec4(1)}, {1, Vec4(1, 1, 1, 0)}};
    ps->Play();
    // Half of the 1 s life puts both curves at their midpoint: size 2 * 0.5 = 1 and alpha 1 * 0.5
    // = 0.5. Green stays at 0.5 because the colour curve multiplies the start colour by 1 there.
    Run(0.5f);
    ParticleDrawData d;
    ps->BuildDrawData(d);
    ASSERT_EQ(d.sizes.size(), 1u);
    EXPECT_NEAR(d.sizes[0], 1.0f, 1e-3f);
    EXPECT_NEAR(d.colors[0].w, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(d.colors[0].y, 0.5f);
}

TEST_F(ParticleSystemTest, PropertiesLoadFromTemplateJson) {
    const auto props = nlohmann::json::parse(R"({
        "duration": 0.5, "loop": true, "startLifetime": [0.2, 0.4], "startSpeed": 3,
        "bursts": [{"time": 0.1, "count": 12}], "space": "world", "blend": "alpha",
        "sizeOverLife": [[1, 0], [0, 1]], "colorOverLife": [{"t": 1, "color": "#ff000000"}],
        "maxParticles": -5, "coneAngle": 400})");
    LoadContext ctx("fx/test", obj);
    ps->Load(props, ctx);
    EXPECT_FLOAT_EQ(ps->duration, 0.5f);
    EXPECT_TRUE(ps->loop);
    EXPECT_EQ(ps->startLifetime, Vec2(0.2f, 0.4f));
    // A single number in the JSON sets both ends of the range.
    EXPECT_EQ(ps->startSpeed, Vec2(3));
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].count, 12);
    EXPECT_EQ(ps->space, ParticleSpace::World);
    EXPECT_EQ(ps->blend, BlendMode::Alpha);
    ASSERT_EQ(ps->sizeOverLife.size(), 2u);
    EXPECT_EQ(ps->sizeOverLife[0].t, 0.0f);  // sorted by time
    // The eight hex digits are read as red, green, blue, alpha, so this is red with alpha 0.
    EXPECT_EQ(ps->colorOverLife[0].color, Vec4(1, 0, 0, 0));
    // Out-of-range input is clamped rather than refused: -5 becomes 0, and the angle 400 becomes
    // 180.
    EXPECT_EQ(ps->maxParticles, 0);
    EXPECT_EQ(ps->coneAngle, 180.0f);
}

}  // namespace
