/*
 * Checks the animator against one small character described in JSON, then the controller parser
 * against faulty texts, and last the loading of controllers and clips from files. The fixture
 * builds a scene tree whose names match the clip paths, and the tests move time by hand through
 * Step, so each pose can be worked out from the keys. Log lines are caught through a global
 * pointer, which lets tests check warnings and parse errors.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A small character: idle, walk with an arm swing and a step event, an
// attack lunge (stepped), a death fall, and an aiming arm on a second layer.
const char* kHero = R"({
  "parameters": [{"name": "Run", "type": "int"}, {"name": "dead", "type": "bool"}],
  "clips": {
    "idle": {"loop": true, "length": 1,
             "channels": [{"path": "body", "property": "position", "keys": [[0, 0, 0, 0]]}]},
    "walk": {"loop": true,
             "channels": [
               {"path": "body/armL", "property": "rotation", "keys": [[0, 30, 0, 0], [0.5, -30, 0, 0], [1, 30, 0, 0]]},
               {"path": "body", "property": "position", "keys": [[0, 0, 0, 0], [0.5, 0, 0.2, 0], [1, 0, 0, 0]]}],
             "events": [{"time": 0.5, "function": "Step", "int": 1}]},
    "attack": {"channels": [{"path": "body", "property": "position", "interpolation": "step",
                             "keys": [[0, 0, 0, 0], [0.2, 0, 0, 1], [0.4, 0, 0, 0]]}],
               "events": [{"time": 0.3, "function": "Hit", "int": 20}]},
    "die": {"channels": [{"path": "body", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, -90, 0, 0]]}]},
    "aim": {"loop": true, "length": 1,
            "channels": [{"path": "body/armL", "property": "rotation", "keys": [[0, -90, 0, 0]]}]}
  },
  "layers": [
    {"name": "Base", "default": "idle",
     "states": [{"name": "idle", "clip": "idle"}, {"name": "walk", "clip": "walk"},
                {"name": "attack", "clip": "attack"}, {"name": "die", "clip": "die"}],
     "transitions": [
       {"from": "any", "to": "die", "conditions": [{"param": "dead", "op": "true"}]},
       {"from": "idle", "to": "walk", "conditions": [{"param": "Run", "op": "==", "value": 1}]},
       {"from": "walk", "to": "idle", "duration": 0.2, "conditions": [{"param": "Run", "op": "==", "value": 0}]},
       {"from": "idle", "to": "attack", "conditions": [{"param": "Run", "op": "==", "value": 20}]},
       {"from": "attack", "to": "idle", "exitTime": 1}
     ]},
    {"name": "Atk", "weight": 0, "default": "aim", "states": [{"name": "aim", "clip": "aim"}]}
  ]
})";

// The sinks below are lambdas without captures, so they reach the current test's list through this
// pointer. It must be set before such a sink is installed.
std::vector<std::string>* g_log = nullptr;

// Gives each test a fresh hero with body and armL below it, and an animator running kHero. Tests
// set parameters or call Play, step the time, and read the transforms back.
class AnimatorTest : public ::testing::Test {
protected:
    // The world and the controller cache are cleared first because both outlive a single test. The
    // object names must spell body/armL from the hero down, as the clips find their targets by
    // that path.
    void SetUp() override {
        World::Get().Reset();
        AnimController::ClearCache();
        g_log = &logLines;
        Log::SetSink([](LogLevel, std::string_view line) { g_log->push_back(std::string(line)); });
        hero = SceneObject::Create("hero");
        body = SceneObject::Create("body", hero);
        arm = SceneObject::Create("armL", body);
        // A rest position other than zero lets ClipSamplingLinearAndStep tell an untouched
        // position from one reset to zero.
        arm->transform().SetLocalPosition(Vec3(-0.3f, 0.5f, 0));
        animator = hero->AddComponent<Animator>();
        animator->SetController(AnimController::Parse(kHero, "anim/hero"));
        ASSERT_NE(animator->controller(), nullptr);
    }
    // The sink goes before the pointer it writes through, so a line logged in between cannot reach
    // a null list.
    void TearDown() override {
        Log::SetSink(nullptr);
        g_log = nullptr;
        World::Get().Reset();
    }
    // Steps in whole frames, rounding to the nearest count: 0.25 s at 0.05 s gives 5 steps. The
    // added half keeps a quotient such as 4.9999 from losing a frame.
    void Run(float seconds, float frame = 0.05f) {
        for (int i = 0, n = int(seconds / frame + 0.5f); i < n; ++i) animator->Step(frame);
    }
    // Folds the angle into the range up to 180, so a pitch of -30 that is read back as 330
    // compares as -30.
    float ArmPitch() const {
        const Vec3 e = EulerFromQuat(arm->transform().localRotation());
        return e.x > 180 ? e.x - 360 : e.x;
    }

    std::vector<std::string> logLines;
    SceneObject* hero = nullptr;
    SceneObject* body = nullptr;
    SceneObject* arm = nullptr;
    Animator* animator = nullptr;
};

// The walk transition has no duration and switches at once, while the way back fades over 0.2 s.
// During that fade the current state is already the target, idle. Five frames of 0.05 s outlast
// the fade, and the body is then exactly at idle's key.
TEST_F(AnimatorTest, IntegerParameterMovesBetweenStatesWithCrossFade) {
    animator->Step(0);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    animator->SetInteger("Run", 1);
    animator->Step(0.01f);
    EXPECT_EQ(animator->CurrentStateName(), "walk");
    EXPECT_FALSE(animator->IsInTransition());
    Run(0.5f);
    animator->SetInteger("Run", 0);
    animator->Step(0.01f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    Run(0.25f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(body->transform().localPosition(), Vec3(0));
}

// The die state is entered from walk, which has no transition of its own to it. The dead parameter
// stays true throughout, so the transition's condition keeps holding while die plays.
TEST_F(AnimatorTest, AnyStateTransitionWinsAndDoesNotRetrigger) {
    animator->SetInteger("Run", 1);
    Run(0.3f);
    animator->SetBool("dead", true);
    animator->Step(0.01f);
    EXPECT_EQ(animator->CurrentStateName(), "die");
    Run(0.3f);
    // After 0.3 s of a 0.5 s clip the normalized time is about 0.6. Restarting on each frame would
    // keep it near 0.
    EXPECT_GT(animator->NormalizedTime(), 0.5f);  // not restarted each frame
    EXPECT_TRUE(animator->IsPlaying());
    // Brings the total to about 0.6 s, past the end of a clip that does not loop, so playing stops
    // and the last key holds.
    Run(0.3f);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_NEAR(ArmPitch(), 0.0f, 1e-3f);  // the swing is gone: arm at its rest pose
    // The last key is -90 degrees, which reads back as 270.
    EXPECT_NEAR(EulerFromQuat(body->transform().localRotation()).x, 270.0f, 1e-2f);  // fallen
}

// The attack clip gives no length, so it ends at its last key, 0.4 s. With exitTime 1 the state is
// left only there: still attack after about 0.35 s, idle after about 0.45 s.
TEST_F(AnimatorTest, ExitTimeReturnsFromAClipThatDoesNotLoop) {
    animator->SetInteger("Run", 20);
    animator->Step(0.01f);
    EXPECT_EQ(animator->CurrentStateName(), "attack");
    // Cleared while the attack plays, or idle would lead straight into another attack.
    animator->SetInteger("Run", 0);
    Run(0.35f);
    EXPECT_EQ(animator->CurrentStateName(), "attack");
    Run(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
}

// At 0.25 s walk is halfway between its first two keys: the body's height is half of 0.2, and the
// arm is midway between 30 and -30. At 1.25 s the loop brings back the same pose as at 0.25 s.
TEST_F(AnimatorTest, ClipSamplingLinearAndStep) {
    animator->SetInteger("Run", 1);  // or walk goes straight back to idle
    animator->Play("walk");
    animator->Step(0.25f);
    EXPECT_NEAR(body->transform().localPosition().y, 0.1f, 1e-5f);
    EXPECT_NEAR(ArmPitch(), 0.0f, 1e-3f);
    animator->Step(0.5f);  // 0.75
    EXPECT_NEAR(ArmPitch(), 0.0f, 1e-3f);
    animator->Step(0.5f);  // 1.25: looped
    EXPECT_NEAR(body->transform().localPosition().y, 0.1f, 1e-5f);
    EXPECT_EQ(arm->transform().localPosition(), Vec3(-0.3f, 0.5f, 0));  // not animated: untouched

    animator->Play("attack");
    animator->Step(0.1f);
    EXPECT_EQ(body->transform().localPosition().z, 0.0f);
    // Now at 0.25 s, between the keys at 0.2 and 0.4. A step channel keeps the value of the
    // earlier key, 1, where a linear one would give 0.75.
    animator->Step(0.15f);
    EXPECT_EQ(body->transform().localPosition().z, 1.0f);  // held, not blended
}

// The aim clip turns the arm to -90 while idle has no arm channel, so the pitch shows the layer's
// share alone: 0 at weight 0, -90 at weight 1 and -45 at one half. An unknown layer name gives
// index -1.
TEST_F(AnimatorTest, LayerWeightBlendsTheUpperLayerOver) {
    const int atk = animator->GetLayerIndex("Atk");
    ASSERT_EQ(atk, 1);
    EXPECT_EQ(animator->GetLayerIndex("Nope"), -1);
    animator->Play("idle");
    animator->Step(0.1f);
    EXPECT_NEAR(ArmPitch(), 0.0f, 1e-3f);
    animator->SetLayerWeight(atk, 1);
    animator->Step(0.1f);
    EXPECT_NEAR(ArmPitch(), -90.0f, 1e-2f);
    animator->SetLayerWeight(atk, 0.5f);
    animator->Step(0.1f);
    EXPECT_NEAR(ArmPitch(), -45.0f, 1e-2f);
    animator->SetLayerWeight(0, 0.0f);  // the base layer always counts
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
}

// Walk is 1 s long with its event at 0.5 s, so two seconds cross it at 0.5 and 1.5.
TEST_F(AnimatorTest, EventsFireOncePerPassWithTheirParameter) {
    std::vector<int> steps;
    animator->SetEventHandler("Step", [&](const AnimEvent& e) { steps.push_back(e.intParameter); });
    int hits = 0;
    animator->SetEventHandler("Hit", [&](const AnimEvent& e) { hits += e.intParameter; });
    animator->SetInteger("Run", 1);
    animator->Play("walk");
    Run(2.0f);
    EXPECT_EQ(steps, (std::vector<int>{1, 1}));
    // Goes from 2 s to 5 s in one step and crosses the event at 2.5, 3.5 and 4.5, which makes five
    // in all.
    animator->Step(3.0f);  // a long stall still steps once per loop it covers
    EXPECT_EQ(steps.size(), 5u);
    // The hit lies at 0.3 s of a 0.4 s clip. The run of 1 s goes well past the end, so a second
    // hit would show up as 40.
    animator->Play("attack");
    Run(1.0f);
    EXPECT_EQ(hits, 20);
}

// The step of 5 s would cross the event five times. The first call leaves walk, so the other four
// must be dropped. The state is read before another Step, as Run is still 1 and would lead from
// idle back to walk.
TEST_F(AnimatorTest, HandlerThatSwitchesStateStopsTheRestOfThatPass) {
    int stepCalls = 0;
    animator->SetEventHandler("Step", [&](const AnimEvent&) {
        ++stepCalls;
        animator->Play("idle");
    });
    animator->SetInteger("Run", 1);
    animator->Play("walk");
    animator->Step(5.0f);
    EXPECT_EQ(stepCalls, 1);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
}

// A state is looked up within one layer: aim exists, but on layer 1, and a layer index out of
// range simply gives false. Playing an unknown state is refused with false too.
TEST_F(AnimatorTest, PlayHasStateAndSpeed) {
    EXPECT_TRUE(animator->HasState(0, "attack"));
    EXPECT_FALSE(animator->HasState(0, "aim"));
    EXPECT_FALSE(animator->HasState(5, "idle"));
    EXPECT_FALSE(animator->Play("fly"));
    animator->SetInteger("Run", 1);
    // The third argument is a normalized start time. At speed 2 a step of 0.25 s advances the 1 s
    // clip by 0.5, from 0.5 to 1.0, and the time is not wrapped back to 0 there.
    EXPECT_TRUE(animator->Play("walk", 0, 0.5f));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    animator->speed = 2;
    animator->Step(0.25f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
    EXPECT_TRUE(animator->IsPlaying());  // looping
    EXPECT_EQ(animator->GetInteger("nothing"), 0);
}

// The crate has a body but no armL. The channel without a target is reported by its path, and the
// body channel of the same clip must still move.
TEST_F(AnimatorTest, MissingChildIsReportedAndSkipped) {
    SceneObject* other = SceneObject::Create("crate");
    SceneObject* otherBody = SceneObject::Create("body", other);
    Animator* a = other->AddComponent<Animator>();
    a->SetController(AnimController::Parse(kHero, "anim/hero"));
    a->SetInteger("Run", 1);
    a->Play("walk");
    a->Step(0.25f);
    EXPECT_NEAR(otherBody->transform().localPosition().y, 0.1f, 1e-5f);
    bool warned = false;
    for (const auto& l : logLines) warned |= l.find("no child 'body/armL'") != std::string::npos;
    EXPECT_TRUE(warned);
}

// Running the end of the frame after Destroy makes sure the arm is gone before the next step. The
// body goes on to 0.2 s, where its height is 0.2 * 0.2 / 0.5 = 0.08.
TEST_F(AnimatorTest, DestroyedChildIsNoLongerWritten) {
    animator->SetInteger("Run", 1);
    animator->Play("walk");
    animator->Step(0.1f);
    SceneObject::Destroy(arm);
    World::Get().RunEndOfFrame();
    animator->Step(0.1f);  // would write through a dead pointer
    EXPECT_NEAR(body->transform().localPosition().y, 0.08f, 1e-5f);
}

// A faulty controller text and a piece of the message it must give.
struct BadController {
    const char* json;
    const char* fault;
};

class AnimControllerFaults : public ::testing::TestWithParam<BadController> {};

// A fault must yield no controller and exactly one log line, so follow-up errors from the same
// text count as a failure.
TEST_P(AnimControllerFaults, OneClearLineNamesFileAndFault) {
    std::vector<std::string> lines;
    g_log = &lines;
    Log::SetSink([](LogLevel, std::string_view line) { g_log->push_back(std::string(line)); });
    EXPECT_EQ(AnimController::Parse(GetParam().json, "anim/bad"), nullptr);
    // Removed before the checks, because an ASSERT returns early and the sink would then write to
    // a list that no longer exists.
    Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // Finding the text at position 0 with rfind is a test for a prefix.
    EXPECT_EQ(lines[0].rfind("anim/bad: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().fault), std::string::npos) << lines[0];
}

// Each text aims at a single fault, with the rest kept valid, as a second message would break the
// one-line check. For example, the transition to the unknown state b has an exitTime, so it is not
// refused for lacking a trigger. The key [0, 1, 2] is a time with only two of the three
// components.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimControllerFaults,
    ::testing::Values(
        BadController{"{", "not valid JSON"},
        BadController{R"({"layers": []})", "at least one layer"},
        BadController{R"({"layers": [{"states": [{"name": "a", "clip": "walk"}]}]})", "unknown clip 'walk'"},
        BadController{R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]}]})",
                      "unknown state 'b'"},
        BadController{R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a",
                         "conditions": [{"param": "Run"}]}]}]})",
                      "unknown parameter 'Run'"},
        BadController{R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"from": "*", "to": "a"}]}]})",
                      "fire every frame"},
        BadController{R"({"clips": {"w": {"channels": [{"property": "position", "keys": [[0, 1, 2]]}]}},
                         "layers": [{"states": [{"name": "a"}]}]})",
                      "clip 'w' channel 0 key 0"},
        BadController{R"({"clips": {"w": {"channels": [{"property": "colour", "keys": [[0, 1, 2, 3]]}]}},
                         "layers": [{"states": [{"name": "a"}]}]})",
                      "\"property\""},
        BadController{R"({"layers": [{"states": [{"name": "a"}, {"name": "a"}]}]})", "duplicate name 'a'"},
        BadController{R"({"layers": [{"default": "b", "states": [{"name": "a"}]}]})", "unknown default state"},
        BadController{R"({"layers": [{"states": [{"name": "a", "speed": "fast"}]}]})", "\"speed\" must be a number"},
        // Faults found deep inside one entry still stop the whole controller.
        BadController{R"({"layers": {"states": []}})", "\"layers\" must be a list"},
        BadController{R"({"parameters": [{"name": "Run", "type": "text"}], "layers": [{"states": [{"name": "a"}]}]})",
                      "parameter 0: type must be int, bool or float"},
        BadController{R"({"layers": [{"states": [{"clip": "x"}]}]})", "state 0: needs \"name\""},
        BadController{R"({"parameters": [{"name": "Run"}], "layers": [{"states": [{"name": "a"}], "transitions":
                         [{"from": "a", "to": "a", "conditions": [{"param": "Run", "op": ">="}]}]}]})",
                      "condition 0: unknown op \">=\""},
        BadController{R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a",
                         "exitTime": 1, "conditions": {"param": "Run"}}]}]})",
                      "\"conditions\" must be a list"}));

// The flag controller defines no clips itself, so its state can only get anim/wave from the file
// of that name. Two loads of one path must give the same object, and a path without a file gives
// null.
TEST(AnimControllerLoad, LoadsClipFilesAndCachesByPath) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("ls_anim_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "anim");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "anim" / "wave.json")
        << R"({"loop": true, "channels": [{"property": "scale", "keys": [[0, 1, 1, 1], [1, 2, 2, 2]]}]})";
    std::ofstream(dir / "anim" / "flag.json")
        << R"({"layers": [{"states": [{"name": "wave", "clip": "anim/wave"}]}]})";
    const std::string saved = Paths::ContentDir();
    Paths::SetContentDir(dir.string());
    AnimController::ClearCache();
    auto a = AnimController::Load("anim/flag");
    auto b = AnimController::Load("anim/flag");
    // Swallows what the load of the absent file may log.
    Log::SetSink([](LogLevel, std::string_view) {});
    auto missing = AnimController::Load("anim/none");
    Log::SetSink(nullptr);
    // Put back before the first ASSERT, so a failure here cannot leave later tests with the wrong
    // content folder.
    Paths::SetContentDir(saved);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(missing, nullptr);
    ASSERT_EQ(a->clips.size(), 1u);
    // No length is given, so it comes from the last key, at 1 s. Halfway there the scale is 1.5.
    EXPECT_FLOAT_EQ(a->clips[0].length, 1.0f);
    EXPECT_EQ(a->clips[0].channels[0].Sample(0.5f), Vec3(1.5f));
    fs::remove_all(dir);
}

}  // namespace
