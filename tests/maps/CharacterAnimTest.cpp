// The hero's and enemies' animation controllers answer the parameter values
// the game sets: each value lands in a state that moves the right parts.
#include <string>

#include "engine/anim/Animator.h"
#include "tests/maps/MapFixture.h"

using namespace engine;

namespace {

using CharacterAnim = mapstest::ContentTest;

// Returns null for a null root, a missing "anim" child or a child without an Animator, so the
// callers need a single null check to cover all three.
Animator* ModelAnimator(SceneObject* root) {
    SceneObject* anim = root ? root->FindChild("anim") : nullptr;
    return anim ? anim->GetComponent<Animator>() : nullptr;
}

// Game frames: a cross-fade in progress holds off the next transition.
void Frames(Animator& a, int n) {
    // Time advances only here, in fixed steps of a sixtieth of a second, so a frame count is a
    // duration: 20 frames are a third of a second.
    for (int i = 0; i < n; ++i) a.Step(1.0f / 60.0f);
}

struct HeroCase {
    int run, atk;
    const char* state;
};

TEST_F(CharacterAnim, HeroParameterValuesReachTheirStates) {
    // Run alone does not decide the state: with Run at 20, an Atk of 20 gives "swordIdle", 21
    // gives "strike1" and 23 gives "strike3".
    const HeroCase cases[] = {{1, 0, "walk"}, {3, 0, "dead"}, {100, 100, "roar"}, {20, 20, "swordIdle"},
                              {29, 29, "swordRun"}, {20, 21, "strike1"}, {29, 22, "strike2"}, {20, 23, "strike3"},
                              {10, 0, "shoot"}, {0, 0, "idle"}};
    for (const HeroCase& c : cases) {
        // A fresh world and hero for each row keep the state reached by one row from being the
        // starting point of the next.
        World::Get().Reset();
        SceneObject* hero = Templates::Instantiate("prefab/player");
        Animator* a = ModelAnimator(hero);
        ASSERT_NE(a, nullptr);
        a->SetInteger("Run", 1);  // start from a walk so a return to idle is seen
        Frames(*a, 20);
        a->SetInteger("Run", c.run);
        a->SetInteger("Atk", c.atk);
        Frames(*a, 10);
        EXPECT_EQ(a->CurrentStateName(0), c.state) << "Run " << c.run << " Atk " << c.atk;
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(CharacterAnim, ShotWhileStandingPlaysOutThenSettles) {
    SceneObject* hero = Templates::Instantiate("prefab/player");
    Animator* a = ModelAnimator(hero);
    ASSERT_NE(a, nullptr);
    a->SetInteger("Run", 10);
    Frames(*a, 1);
    // Run holds 10 for a single frame. Three frames later the shot must still be playing, and
    // after 30 more, half a second, it must have ended by itself.
    a->SetInteger("Run", 0);  // the controller clears it on the next frame
    Frames(*a, 3);
    EXPECT_EQ(a->CurrentStateName(0), "shoot") << "the recoil must not be cut off at once";
    Frames(*a, 30);
    EXPECT_EQ(a->CurrentStateName(0), "idle");
}

TEST_F(CharacterAnim, WalkingSwingsTheLegs) {
    SceneObject* hero = Templates::Instantiate("prefab/player");
    Animator* a = ModelAnimator(hero);
    ASSERT_NE(a, nullptr);
    SceneObject* leg = hero->FindChild("anim/Object12/pose/legL");
    ASSERT_NE(leg, nullptr);
    a->SetInteger("Run", 1);
    Frames(*a, 18);
    const Quat before = leg->transform().localRotation();
    Frames(*a, 9);
    // Both rotations are applied to the leg's downward axis and the results compared, so a twist
    // about that axis would not count as a swing. The two samples lie 9 frames, or 0.15 seconds,
    // apart.
    EXPECT_GT(AngleBetween(before * Vec3(0, -1, 0), leg->transform().localRotation() * Vec3(0, -1, 0)), 15.f);
}

TEST_F(CharacterAnim, EnemiesRunAttackAndGoBackToRunning) {
    for (int j : {0, 5, 7, 12, 13}) {
        World::Get().Reset();
        SCOPED_TRACE(j);
        Animator* a = ModelAnimator(Templates::Instantiate("enemy/e" + std::to_string(j)));
        ASSERT_NE(a, nullptr);
        a->SetBool("run", true);
        Frames(*a, 6);
        EXPECT_EQ(a->CurrentStateName(0), "run");
        // Play enters the attack directly while "run" stays true. That is why the enemy must be
        // back in "run" two seconds later without another parameter change, and reaches "idle"
        // only once the flag is cleared.
        ASSERT_TRUE(a->Play("Atk"));
        Frames(*a, 6);
        EXPECT_EQ(a->CurrentStateName(0), "Atk");
        Frames(*a, 120);
        EXPECT_EQ(a->CurrentStateName(0), "run");
        a->SetBool("run", false);
        Frames(*a, 20);
        EXPECT_EQ(a->CurrentStateName(0), "idle");
    }
    EXPECT_EQ(Errors(), "");
}

}  // namespace
