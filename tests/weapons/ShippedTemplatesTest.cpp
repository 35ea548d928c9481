/*
 * Loads the effect and projectile templates from the game's real content and checks that they
 * build and hold the parts the guns rely on. The fixture empties the world and the template cache,
 * then registers the component types before a test instantiates anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace {
class ShippedTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Templates::ClearCache();
        engine::Paths::SetContentDir(LS_CONTENT_DIR);
        engine::ParticleSystem::Register();
        engine::RegisterRenderComponents();
    }
    void TearDown() override { engine::World::Get().Reset(); }
    // Counts the particle systems found in an object's hierarchy, so an effect that builds but has
    // nothing to play gives 0 and fails.
    static size_t Particles(engine::SceneObject* o) {
        std::vector<engine::ParticleSystem*> found;
        o->GetComponentsInChildren(found, true);
        return found.size();
    }
};
}  // namespace

TEST_F(ShippedTemplates, EveryHitAndWallEffectHasSomethingToPlay) {
    std::vector<std::string> paths;
    // Ids 3 and 5 are left out here, as they are in the projectile test below.
    for (int id : {0, 1, 2, 4, 6, 7}) paths.push_back("fx/bulletfx" + std::to_string(id));
    for (int k : {0, 2}) paths.push_back("fx/wallfx" + std::to_string(k));
    for (const std::string& p : paths) {
        engine::SceneObject* o = engine::Templates::Instantiate(p);
        ASSERT_NE(o, nullptr) << p;
        EXPECT_GT(Particles(o), 0u) << p;
    }
}

TEST_F(ShippedTemplates, EveryGunHasAProjectileAndTheLaserItsEdges) {
    for (int id : {0, 1, 2, 4, 6, 7})
        EXPECT_NE(engine::Templates::Instantiate("bullet" + std::to_string(id)), nullptr) << "bullet" << id;
    engine::SceneObject* laser = engine::Templates::Instantiate("bullet2");
    ASSERT_NE(laser, nullptr);
    // Looks up both ends of the two edges, the beam, and the effect nested under the beam by path,
    // so renaming any of these in the template fails here.
    for (const char* child : {"startpos0", "startpos1", "endpos0", "endpos1", "beam", "beam/fx"})
        EXPECT_NE(laser->FindChild(child), nullptr) << child;
    engine::SceneObject* ball = engine::Templates::Instantiate("bullet6");
    ASSERT_NE(ball, nullptr);
    EXPECT_GT(Particles(ball), 0u) << "the energy ball fades through its particles";
}
