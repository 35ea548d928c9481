// Obstacles between the run camera and the hero: which boxes hide him, and
// how a hiding part fades out and comes back with its own look.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/combat/ObstacleFade.h"
#include "game/framework/BaseObj.h"

using engine::Vec3;

TEST(ObstacleFade, ABoxHidesTheTargetOnlyWhenItStandsOnTheLineBetween) {
    const Vec3 eye(0, 8, -8.6f), hero(0, 1, 0);
    struct Case {
        const char* what;
        Vec3 lo, hi;
        bool hides;
    } cases[] = {
        {"a wall across the line", {-3, 0, -2.5f}, {3, 4, -1.5f}, true},
        {"a tree crown just in front", {-1, 1.5f, -2.5f}, {1, 3.5f, -0.8f}, true},
        {"a wall beside the line", {2, 0, -3}, {5, 4, -1}, false},
        {"a house behind the hero", {-3, 0, 1}, {3, 6, 3}, false},
        {"a post behind the camera", {-1, 0, -12}, {1, 12, -10}, false},
        {"a low kerb under the line", {-3, 0, -2}, {3, 0.3f, -1}, false},
        {"a roof over the hero", {-2, -1, -2}, {2, 3, 2}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ObstacleFade::Hides(eye, hero, c.lo, c.hi), c.hides) << c.what;
}

namespace {
class Fading : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        ObstacleFade::Clear();
        root = engine::SceneObject::Create("MainScene");
        // A tree in front of the hero's start: trunk and crown are parts.
        tree = engine::SceneObject::Create("tree");
        tree->SetTag(ObjTag::Collide);
        tree->SetParent(root, false);
        tree->transform().SetPosition(Vec3(0, 0, -2));
        crown = Part(tree, "crown", Vec3(0, 1.5f, 0), Vec3(2, 3, 2));
        // A bench of the same look that stands aside, and an untagged sign
        // on the line.
        bench = Part(tree, "bench", Vec3(6, 0.5f, 0), Vec3(1, 1, 1));
        engine::SceneObject* sign = engine::SceneObject::Create("sign");
        sign->SetParent(root, false);
        signPart = Part(sign, "face", Vec3(0, 1.5f, -1), Vec3(3, 3, 0.2f));
    }
    void TearDown() override {
        ObstacleFade::Clear();
        engine::World::Get().Reset();
    }
    engine::MeshRenderer* Part(engine::SceneObject* parent, const char* name, Vec3 at, Vec3 size) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetParent(parent, false);
        o->transform().SetLocalPosition(at);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->size = size;
        return r;
    }
    void Run(float seconds, const Vec3& hero) {
        for (float t = 0; t < seconds; t += 1.0f / 60) ObstacleFade::Step(root, hero + Vec3(0, 8, -8.6f), hero, 1.0f / 60);
    }
    engine::SceneObject *root = nullptr, *tree = nullptr;
    engine::MeshRenderer *crown = nullptr, *bench = nullptr, *signPart = nullptr;
};
}  // namespace

TEST_F(Fading, APartThatHidesTheHeroFadesAndComesBackWithItsOwnLook) {
    const auto shown = crown->material();
    Run(0.1f, Vec3(0));
    EXPECT_LT(crown->tint.w, 1.0f) << "fading out";
    EXPECT_GT(crown->tint.w, ObstacleFade::kHiddenAlpha);
    Run(ObstacleFade::kFadeSeconds, Vec3(0));
    EXPECT_NEAR(crown->tint.w, ObstacleFade::kHiddenAlpha, 1e-4);
    ASSERT_NE(crown->material(), shown);
    EXPECT_EQ(crown->material()->blend, engine::BlendMode::Alpha);
    EXPECT_TRUE(crown->material()->litWhenBlended) << "a faded tree keeps its light and shade";
    EXPECT_EQ(shown->blend, engine::BlendMode::Opaque) << "the shared look of other trees is untouched";
    EXPECT_FLOAT_EQ(bench->tint.w, 1) << "the part standing aside stays as it is";
    EXPECT_EQ(bench->material(), shown);
    EXPECT_FLOAT_EQ(signPart->tint.w, 1) << "only obstacles fade";
    EXPECT_EQ(ObstacleFade::FadedCount(), 1u);

    // The hero walks off to the side: the crown comes back.
    Run(ObstacleFade::kFadeSeconds + 0.1f, Vec3(12, 0, 0));
    EXPECT_FLOAT_EQ(crown->tint.w, 1);
    EXPECT_EQ(crown->material(), shown);
    EXPECT_EQ(ObstacleFade::FadedCount(), 0u);
}

TEST_F(Fading, LeavingTheLevelGivesFadedPartsTheirLookBack) {
    const auto shown = crown->material();
    Run(1, Vec3(0));
    ASSERT_EQ(ObstacleFade::FadedCount(), 1u);
    ObstacleFade::Clear();
    EXPECT_FLOAT_EQ(crown->tint.w, 1);
    EXPECT_EQ(crown->material(), shown);
    // A new level scene is taken in on its first step.
    engine::SceneObject* next = engine::SceneObject::Create("MainScene");
    ObstacleFade::Step(next, Vec3(0, 8, -8.6f), Vec3(0), 1.0f / 60);
    EXPECT_EQ(ObstacleFade::FadedCount(), 0u);
}

// Each sight height counts on its own: a part that crosses only the lowest or
// only the highest line still hides the hero.
TEST_F(Fading, APartCrossingOnlyOneSightLineFades) {
    engine::SceneObject* wall = engine::SceneObject::Create("wall");
    wall->SetTag(ObjTag::Collide);
    wall->SetParent(root, false);
    // Just in front of the hero the knee line runs at about 0.8 and the
    // chest line at about 1.5: this low wall crosses the knees only.
    engine::MeshRenderer* low = Part(wall, "low", Vec3(20, 0.5f, -0.5f), Vec3(3, 1, 0.2f));
    // A lintel over the line at head height (about 2.2 there) and above chest.
    engine::MeshRenderer* high = Part(wall, "high", Vec3(-20, 2.1f, -0.5f), Vec3(3, 0.3f, 0.2f));
    Run(1, Vec3(20, 0, 0));
    EXPECT_NEAR(low->tint.w, ObstacleFade::kHiddenAlpha, 1e-4) << "the knees are hidden";
    EXPECT_FLOAT_EQ(high->tint.w, 1) << "far from the hero";
    Run(1, Vec3(-20, 0, 0));
    EXPECT_FLOAT_EQ(low->tint.w, 1);
    EXPECT_NEAR(high->tint.w, ObstacleFade::kHiddenAlpha, 1e-4) << "the head is hidden";
}
