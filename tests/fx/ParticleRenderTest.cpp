/*
 * Draws one particle through RenderScene and judges the result by the pixel at the centre of the
 * frame. The fixture builds a fresh world with a camera and a particle system that starts only on
 * request. The tests then play it, step it once so that the burst is emitted, render, and read
 * back.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/render/GlFixture.h"

using namespace engine;

namespace {

class ParticleRenderTest : public rendertest::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it is checked again here
        // before the world is touched.
        if (IsSkipped()) return;
        World::Get().Reset();
        RegisterRenderComponents();
        ParticleSystem::Register();
        Screen::SetSize(kW, kH);
        SceneObject* cam = SceneObject::Create("cam");
        cam->transform().SetPosition(Vec3(0, 0, -10));
        cam->AddComponent<Camera>()->clearColor = Vec4(0, 0, 0, 1);
        SceneObject* fx = SceneObject::Create("fx");
        ps = fx->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // One particle at time 0, with no speed and a 10 s life, stays put for the whole test.
        ps->bursts = {{0, 1}};
        ps->startSpeed = Vec2(0);
        ps->startSize = Vec2(4);
        ps->startLifetime = Vec2(10);
        ps->startColorA = ps->startColorB = Vec4(1, 0, 0, 1);
    }
    void TearDown() override { World::Get().Reset(); }
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleRenderTest, LiveParticlesDrawAsBillboardsAndClearedOnesDoNot) {
    ps->Play();
    ps->Step(0.02f);
    RenderScene(World::Get(), renderer());
    const auto lit = Centre();
    EXPECT_GT(lit[0], 200);
    EXPECT_LT(lit[1], 30);

    // Passing true also removes the live particles, so the next frame shows only the black clear
    // colour.
    ps->Stop(true);
    RenderScene(World::Get(), renderer());
    EXPECT_LT(rendertest::Luma(Centre()), 10);
}

TEST_F(ParticleRenderTest, AlphaBlendedParticleFadesWithItsColour) {
    ps->blend = BlendMode::Alpha;
    ps->startColorA = ps->startColorB = Vec4(1, 1, 1, 0.5f);
    ps->Play();
    ps->Step(0.02f);
    RenderScene(World::Get(), renderer());
    const int luma = rendertest::Luma(Centre());
    // White at alpha 0.5 over black gives about 0.5 * 255 = 128, which the two bounds enclose.
    EXPECT_GT(luma, 100);
    EXPECT_LT(luma, 160);
}

}  // namespace
