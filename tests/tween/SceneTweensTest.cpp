/*
 * Runs tweens that move transforms and component fields, then checks what becomes of them when
 * their target is killed or destroyed. A Tweens call just creates the tween; values change when
 * Run steps TweenManager::Update in frames of 0.05 s. The manager and the world are both global,
 * so the fixture clears them before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/tween/SceneTweens.h"

using namespace engine;

namespace {

// A bare component with the two fields the tweens drive: FadeTo changes color.w, ColorTo the whole
// color and FillTo fillAmount.
struct Tinted : Component {
    Vec4 color{1, 1, 1, 1};
    float fillAmount = 1;
};

class SceneTweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        TweenManager::Clear();
        World::Get().Reset();
    }
    void TearDown() override {
        TweenManager::Clear();
        World::Get().Reset();
    }
    static void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.6 s gives 12 frames even if the float
        // division lands just below 12.
        for (int i = 0, n = int(seconds / 0.05f + 0.5f); i < n; ++i) TweenManager::Update(0.05f);
    }
};

TEST_F(SceneTweensTest, AxisMovesChangeOnlyTheirAxis) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().SetLocalPosition(Vec3(10, 0, 0));
    SceneObject* obj = SceneObject::Create("panel", parent);
    obj->transform().SetLocalPosition(Vec3(1, 2, 3));
    Tweens::LocalMoveX(obj->transform(), -1000, 0.5f);
    Tweens::MoveY(obj->transform(), 7, 0.5f);
    Run(0.5f);
    EXPECT_EQ(obj->transform().localPosition(), Vec3(-1000, 7, 3));
    // The parent sits at x 10, so local -1000 is -990 in the world. The parent's y is 0, so world
    // y 7 is also local y 7.
    EXPECT_FLOAT_EQ(obj->transform().position().x, -990.0f);
}

TEST_F(SceneTweensTest, ScaleRotateAndSpin) {
    SceneObject* obj = SceneObject::Create("thing");
    Tweens::ScaleTo(obj->transform(), 0.2f, 1.0f);
    Tweens::RotateTo(obj->transform(), QuatFromEuler(Vec3(0, 90, 0)), 1.0f);
    Run(1.0f);
    EXPECT_EQ(obj->transform().localScale(), Vec3(0.2f));
    EXPECT_NEAR(obj->transform().eulerAngles().y, 90.0f, 1e-2f);

    SceneObject* icon = SceneObject::Create("waiticon");
    Tweens::LocalRotateEuler(icon->transform(), Vec3(0, 0, -360), 0.5f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Run(0.6f);  // a fifth of a turn past one whole turn
    // 0.6 s at -360 per 0.5 s is -432 degrees, which is the same angle as 288.
    EXPECT_NEAR(icon->transform().localEulerAngles().z, 288.0f, 0.05f);
}

TEST_F(SceneTweensTest, ComponentColourFadeAndFill) {
    SceneObject* obj = SceneObject::Create("image");
    Tinted* img = obj->AddComponent<Tinted>();
    Tweens::FadeTo(*img, 0.0f, 0.5f);
    Tweens::FillTo(*img, 0.25f, 0.5f);
    Run(0.5f);
    EXPECT_EQ(img->color, Vec4(1, 1, 1, 0));
    EXPECT_EQ(img->fillAmount, 0.25f);
    // Starts from the faded colour, so alpha has to come back from 0 to 1 along with the change to
    // red.
    Tweens::ColorTo(*img, Vec4(1, 0, 0, 1), 0.5f);
    Run(0.5f);
    EXPECT_EQ(img->color, Vec4(1, 0, 0, 1));
}

TEST_F(SceneTweensTest, KillTargetStopsEveryTweenOfTheObject) {
    SceneObject* obj = SceneObject::Create("enemy");
    Tinted* tint = obj->AddComponent<Tinted>();
    Tweens::LocalMoveZ(obj->transform(), 5, 1.0f);
    Tweens::FadeTo(*tint, 0.0f, 1.0f);
    // Finds tweens by the object's id, so it takes the one on the transform and the one on the
    // component. No frame has run yet, which is why both values are still at their start.
    EXPECT_EQ(TweenManager::KillTarget(obj->id()), 2);
    Run(1.0f);
    EXPECT_EQ(obj->transform().localPosition(), Vec3(0));
    EXPECT_EQ(tint->color.w, 1.0f);
}

TEST_F(SceneTweensTest, TweensOfADestroyedObjectDropOutUntouched) {
    SceneObject* obj = SceneObject::Create("effect");
    Tinted* tint = obj->AddComponent<Tinted>();
    int completions = 0;
    Tween move = Tweens::Move(obj->transform(), Vec3(3, 0, 0), 1.0f).OnComplete([&] { ++completions; });
    Tween fade = Tweens::FadeTo(*tint, 0.0f, 1.0f);
    Run(0.2f);
    SceneObject::Destroy(obj);
    World::Get().RunEndOfFrame();  // gone for real now
    Run(1.0f);                     // getter and setter would touch freed memory
    // Killing with completion would normally jump to the end and call OnComplete. With the target
    // gone it must do neither.
    move.Kill(true);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(SceneTweensTest, ComponentDestroyedAloneLeavesTheTweenHarmless) {
    SceneObject* obj = SceneObject::Create("image");
    Tinted* tint = obj->AddComponent<Tinted>();
    Tween fade = Tweens::FadeTo(*tint, 0.0f, 1.0f);
    // Only the component goes and its object lives on, so checking the object alone would not
    // protect the tween's write.
    SceneObject::Destroy(tint);
    World::Get().RunEndOfFrame();
    Run(1.0f);
    EXPECT_FALSE(fade.IsActive());  // finished quietly, writing nowhere
}

}  // namespace
