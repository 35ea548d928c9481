/*
 * Drives TweenManager by hand through its static interface and checks the results seen through
 * setters, callbacks and handles. Time moves when a test calls Update, usually through Run, so a
 * test sets up a tween, steps a known number of seconds and compares the value with one worked out
 * beforehand. The manager is shared by the whole process, so the fixture empties it around each
 * test. Callbacks mostly capture locals by reference, so a tween must not run on after the test
 * that made it. End values are mostly compared exactly, midpoints with a tolerance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Clear(); }
    // Some tests end with tweens still running, such as the endless ones; they must go before the
    // fixture whose value they write through a captured this.
    void TearDown() override { TweenManager::Clear(); }

    // Steps the clock in equal frames.
    static void Run(float seconds, float frame = 0.1f) {
        // Rounds to the nearest whole frame, since a float quotient can land just under the
        // integer and lose a frame. A time that is no multiple of the frame gets stretched or cut:
        // 0.75 s at 0.1 gives 8 frames, which is why some tests pass 0.05.
        int frames = int(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) TweenManager::Update(frame);
    }

    float value = 0;
    // The getter reads value when the tween starts, not here, so a test may still change value
    // after this call. No ease is set, so callers that check a midpoint usually choose Linear.
    Tween FloatTo(float end, float duration) {
        return TweenManager::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

// ---- timing, eases, values ----

TEST_F(TweenTest, FloatReachesEndExactlyAndCompletesOnce) {
    // Neither 0.1 nor 0.3 is exact in binary, so start plus change could miss the end by a
    // rounding error; the exact comparison below asks for the end value itself. Halfway, 0.1 + 0.5
    // * 0.2 = 0.2.
    value = 0.1f;
    int completions = 0;
    Tween t = FloatTo(0.3f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(0.5f);
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    EXPECT_TRUE(t.IsPlaying());
    Run(0.5f);
    EXPECT_EQ(value, 0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());  // auto-killed
    Run(2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 0.3f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    FloatTo(10.0f, 1.0f);
    Run(0.5f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, and 0.75 of 10 is 7.5; Linear would give 5.
    EXPECT_NEAR(value, 7.5f, 1e-4f);
}

TEST_F(TweenTest, OneHugeFrameFinishesWithEndValueAndOneCompletion) {
    int completions = 0;
    // Three loops last 0.75 s in all, so the single 1000 s step crosses every loop boundary at
    // once and must still report one completion, not three.
    FloatTo(4.0f, 0.25f).SetLoops(3).OnComplete([&] { ++completions; });
    TweenManager::Update(1000.0f);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroDurationTweenLandsOnFirstUpdate) {
    int completions = 0;
    FloatTo(5.0f, 0.0f).OnComplete([&] { ++completions; });
    // Even with no duration, creating the tween writes nothing; the setter waits for the next
    // Update.
    EXPECT_EQ(value, 0.0f);
    TweenManager::Update(0.016f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
}

struct EaseCase {
    Ease ease;
    float half;  // eased progress at t = 0.5
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

// Progress outside 0..1 is clamped, so -0.5 acts as 0 and 2 as 1. The curve itself may leave that
// range in between, as the Back eases and OutElastic do. The ends need exact equality because
// tweens must land on their end values.
TEST_P(EaseTable, EndsArePinnedAndMidpointMatchesCurve) {
    const EaseCase c = GetParam();
    EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 2.0f), 1.0f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-4f);
    // EaseFromName returns an optional, and an empty one compares unequal to any ease, so a
    // missing name fails here too.
    EXPECT_EQ(EaseFromName(EaseName(c.ease)), c.ease);
}

// The midpoints come from the curve formulas: InCubic is 0.5^3 = 0.125, OutCubic is 1 - 0.125 =
// 0.875, and InSine is 1 - cos(45 degrees) = 0.2928932. A new ease needs its own entry here to be
// checked.
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                      EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InBack, -0.0876975f},
                      EaseCase{Ease::OutBack, 1.0876975f}, EaseCase{Ease::OutElastic, 1.015625f},
                      EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InSine, 0.2928932f},
                      EaseCase{Ease::OutSine, 0.7071068f}, EaseCase{Ease::InOutSine, 0.5f}));

TEST(EaseNames, UnknownNameIsAbsent) { EXPECT_FALSE(EaseFromName("OutQuart").has_value()); }

TEST_F(TweenTest, EveryEaseLandsOnEndValueWithAwkwardFrames) {
    // Walks the enum by number up to InOutSine, so an ease with a higher value would not be
    // reached by this loop.
    for (int e = 0; e <= int(Ease::InOutSine); ++e) {
        value = 0.1f;
        FloatTo(0.7f, 1.0f).SetEase(Ease(e));
        // Three frames make 1.11 s, already past the 1 s duration, so the end falls inside a frame
        // rather than on its edge. The fourth checks that nothing moves the value afterwards.
        for (int i = 0; i < 4; ++i) TweenManager::Update(0.37f);
        EXPECT_EQ(value, 0.7f) << EaseName(Ease(e));
    }
}

TEST_F(TweenTest, VectorsAndColoursReachTheirEnds) {
    Vec2 v2(0);
    Vec3 v3(1, 2, 3);
    Vec4 colour(1, 1, 1, 1);
    TweenManager::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2(3, -4), 0.5f);
    TweenManager::To([&] { return v3; }, [&](const Vec3& v) { v3 = v; }, Vec3(-1, 0, 9), 0.5f);
    TweenManager::To([&] { return colour; }, [&](Vec4 v) { colour = v; }, Vec4(1, 0, 0, 0.2f), 0.5f)
        .SetEase(Ease::Linear);
    Run(0.25f, 0.05f);
    // Alpha goes from 1 to 0.2, so half of a linear run gives 0.6. The two vector tweens use the
    // default ease and are checked at the end only.
    EXPECT_NEAR(colour.w, 0.6f, 1e-5f);
    Run(0.25f, 0.05f);
    EXPECT_EQ(v2, Vec2(3, -4));
    EXPECT_EQ(v3, Vec3(-1, 0, 9));
    EXPECT_EQ(colour, Vec4(1, 0, 0, 0.2f));
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    // From yaw 10 to 350 the short arc is 20 degrees through 0 and the long one 340 through 180.
    // Halfway along the short arc the forward vector is +z; on the long arc it would be -z.
    Quat q = QuatFromEuler(Vec3(0, 10, 0));
    TweenManager::To([&] { return q; }, [&](Quat v) { q = v; }, QuatFromEuler(Vec3(0, 350, 0)), 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    const Vec3 fwd = q * Vec3(0, 0, 1);
    EXPECT_NEAR(fwd.z, 1.0f, 1e-4f);  // through yaw 0, not round by 180
    Run(0.5f);
    EXPECT_NEAR(EulerFromQuat(q).y, 350.0f, 1e-2f);
}

TEST_F(TweenTest, RelativeRotationTurnsByTheGivenAmount) {
    Quat q = QuatFromEuler(Vec3(0, 30, 0));
    TweenManager::To([&] { return q; }, [&](Quat v) { q = v; }, QuatFromEuler(Vec3(0, 90, 0)), 1.0f)
        .SetRelative();
    Run(1.0f);
    // The given rotation is added to the start: 30 + 90 = 120 degrees.
    EXPECT_NEAR(EulerFromQuat(q).y, 120.0f, 1e-2f);
}

// ---- delay, relative, from ----

TEST_F(TweenTest, DelayHoldsTheValueAndStartIsReadWhenItEnds) {
    int reads = 0;
    value = 1;
    TweenManager::To([&] { ++reads; return value; }, [&](float v) { value = v; }, 3.0f, 1.0f)
        .SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.4f);
    // After 0.4 s the 0.5 s delay is still running, so the getter must not have been called yet.
    EXPECT_EQ(reads, 0);
    value = 2;  // moved by someone else during the delay
    Run(0.6f);  // 0.5 s into the run
    // The start is the 2 written during the delay, not the 1 from creation: 2 + 0.5 * (3 - 2) =
    // 2.5.
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(reads, 1);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 5;
    FloatTo(2.0f, 1.0f).SetRelative();
    Run(1.0f);
    EXPECT_EQ(value, 7.0f);
}

TEST_F(TweenTest, FromAppliesTheGivenValueAtOnceAndEndsOnTheCurrentOne) {
    value = 1;  // e.g. an opaque image faded in from transparent
    // From swaps the ends: the given 0 becomes the start and the current 1 the end. It writes the
    // 0 straight away, before the delay has passed, so the old value doesn't show for the first
    // 0.5 s.
    Tween t = FloatTo(0.0f, 1.0f).SetDelay(0.5f).From();
    EXPECT_EQ(value, 0.0f);
    Run(0.3f);
    EXPECT_EQ(value, 0.0f);
    Run(1.2f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

// ---- loops ----

TEST_F(TweenTest, RestartLoopsReplayAndCountCompletedLoops) {
    int completions = 0;
    Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
    Run(1.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // At 1.5 s one loop is done and the second is half way, hence 0.5 with a count of 1.
    // OnComplete waits for the third loop.
    EXPECT_EQ(t.CompletedLoops(), 1);
    Run(1.5f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, YoyoComesBackMirroredAndEndsAtTheStart) {
    value = 0;
    FloatTo(8.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Run(0.75f, 0.05f);
    // InQuad at 0.75 gives 8 * 0.5625 = 4.5. A quarter into the way back the curve is read at 1 -
    // 0.25 = 0.75 again, so the return retraces the same curve instead of easing in afresh.
    const float forward = value;
    Run(0.5f, 0.05f);  // 1.25 s: a quarter of the way back, mirrors 0.75 s
    EXPECT_NEAR(value, forward, 1e-4f);
    // At the default frame this rounds up to 0.8 s, which carries the clock past the 2 s end.
    Run(0.75f);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, IncrementalLoopsStackTheChange) {
    value = 1;
    FloatTo(3.0f, 0.5f).SetLoops(3, LoopType::Incremental);
    Run(1.5f);
    // Each loop starts where the last one ended: 1 + 3 * 2 = 7.
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTest, EndlessYoyoNeverCompletesAndKeepsSwinging) {
    int completions = 0;
    Tween t = FloatTo(1.0f, 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    Run(101.0f);  // 50 swings and a half
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.IsPlaying());
    // An endless tween has no total length, and -1 stands for that when loops are included.
    EXPECT_EQ(t.Duration(true), -1.0f);
}

TEST_F(TweenTest, EndlessIncrementalSpinKeepsTurning) {
    Vec3 euler(0);  // a loading icon turning -360 every 0.5 s
    TweenManager::To([&] { return euler; }, [&](Vec3 v) { euler = v; }, Vec3(0, 0, -360), 0.5f)
        .SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Run(1.25f, 0.05f);
    // 1.25 s is 2.5 loops of -360, so the angle keeps adding up to -900 and isn't wrapped.
    EXPECT_NEAR(euler.z, -900.0f, 1e-2f);
}

// ---- time scale, pause, restart ----

TEST_F(TweenTest, TimeScaleZeroFreezesDelayedCallUntilSetBack) {
    int fired = 0;
    Tween t = TweenManager::DelayedCall(1.0f, [&] { ++fired; });
    // Half of the 1 s is used up before the freeze. The 10 s at scale 0 count for nothing, so
    // exactly 0.5 s remains after the scale returns to 1.
    Run(0.5f);
    t.SetTimeScale(0);  // play paused
    Run(10.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(t.IsActive());
    t.SetTimeScale(1);  // play resumed
    Run(0.4f);
    EXPECT_EQ(fired, 0);
    Run(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, PerTweenTimeScaleSpeedsItUp) {
    FloatTo(1.0f, 1.0f).SetTimeScale(2.0f);
    Run(0.5f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, GlobalTimeScaleTenGivesTheSameOutcomeInFewerFrames) {
    // The engine feeds scaled frame time; at x10 a 60 fps frame is 1/6 s.
    auto runStory = [](float frame, int frames) {
        std::vector<std::string> log;
        float x = 0;
        // Drops whatever the previous run left, because those callbacks refer to that run's log
        // and x, which no longer exist.
        TweenManager::Clear();
        Sequence s = TweenManager::CreateSequence();
        // In story time, "show" comes at 0, the tween ends at 0.3 and "hide" follows at 3.3, while
        // the separate call fires at 2.0 in between.
        s.AppendCallback([&] { log.push_back("show"); })
            .Append(TweenManager::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.3f))
            .AppendInterval(3.0f)
            .AppendCallback([&] { log.push_back("hide"); });
        TweenManager::DelayedCall(2.0f, [&] { log.push_back("delay"); });
        for (int i = 0; i < frames; ++i) TweenManager::Update(frame);
        log.push_back(std::to_string(x));
        return log;
    };
    const auto normal = runStory(1.0f / 60.0f, 60 * 4);
    // 24 frames of 1/6 s cover the same 4 s as 240 frames of 1/60 s, so order and final x must
    // match even though each step is ten times larger.
    const auto fast = runStory(10.0f / 60.0f, 6 * 4);
    EXPECT_EQ(normal, (std::vector<std::string>{"show", "delay", "hide", std::to_string(10.0f)}));
    EXPECT_EQ(fast, normal);
}

TEST_F(TweenTest, PauseAndPlayStopAndResumeOneTween) {
    Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.3f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Run(5.0f);
    // The 5 s spent paused are not caught up later; the remaining 0.7 s finishes the tween.
    EXPECT_NEAR(value, 0.3f, 1e-4f);
    t.Play();
    Run(0.7f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, PauseAllAndPlayAll) {
    float other = 0;
    FloatTo(1.0f, 1.0f);
    TweenManager::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    TweenManager::PauseAll();
    Run(2.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(other, 0.0f);
    TweenManager::PlayAll();
    Run(1.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenTest, RestartGoesBackToTheStartAndCompletesAgain) {
    int completions = 0;
    value = 2;
    // Without SetAutoKill(false) the tween would be gone on completion and Restart would have
    // nothing to act on. Here it stays active but stops playing.
    Tween t = FloatTo(4.0f, 1.0f).SetAutoKill(false).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    Run(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart writes the start value itself, with no Update in between.
    EXPECT_EQ(value, 2.0f);
    EXPECT_TRUE(t.IsPlaying());
    Run(0.5f);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RestartMidwayReplaysTheDelay) {
    Tween t = FloatTo(1.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(1.0f);
    t.Restart();
    EXPECT_EQ(value, 0.0f);
    Run(0.4f);
    EXPECT_EQ(value, 0.0f);
    Run(0.6f);
    // The second run spends 0.5 s of its 1.0 s on the delay again, leaving half of the tween.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

// ---- kill, complete, stale handles ----

TEST_F(TweenTest, KillWithCompleteJumpsToEndAndFiresOnce) {
    int completions = 0;
    Tween t = FloatTo(9.0f, 1.0f).OnComplete([&] { ++completions; });
    Run(0.2f);
    t.Kill(true);
    EXPECT_EQ(value, 9.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    // The handle is dead by now, so a second completing kill neither moves the value nor calls
    // back.
    t.Kill(true);
    Run(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithoutCompleteLeavesValueAndSkipsCallback) {
    int completions = 0;
    Tween t = FloatTo(9.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(0.2f);
    t.Kill();
    Run(1.0f);
    // Two frames of 0.1 s on a linear 0 to 9 run leave 9 * 0.2 = 1.8.
    EXPECT_NEAR(value, 1.8f, 1e-4f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillInsideItsOwnCallbacksIsSafe) {
    int updates = 0, completions = 0;
    // Declared before the tween is built so that the callback can capture it by reference; it is
    // filled in by the time the first Update runs the callback.
    Tween self;
    self = FloatTo(1.0f, 1.0f).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    }).OnComplete([&] { ++completions; });
    Run(2.0f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 0);

    Tween again;
    again = TweenManager::DelayedCall(0.1f, [&] {
        ++completions;
        again.Kill(true);  // already completing: no second call
    });
    Run(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenKilledFromAnotherTweensCompletionNeverFires) {
    int fired = 0;
    Tween sameFrame, later;
    // Both end in the same frame; the killer runs first.
    TweenManager::DelayedCall(1.0f, [&] { sameFrame.Kill(); });
    // Tweens run in creation order, so this one comes after its killer within the frame and is
    // already dead when its turn comes.
    sameFrame = TweenManager::DelayedCall(1.0f, [&] { ++fired; });
    // Ends well before its victim.
    later = TweenManager::DelayedCall(1.0f, [&] { ++fired; });
    TweenManager::DelayedCall(0.5f, [&] { later.Kill(); });
    Run(2.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(sameFrame.IsActive());
    EXPECT_FALSE(later.IsActive());
}

TEST_F(TweenTest, TweenKilledByAnEarlierOneInTheSameFrameIsSkipped) {
    int victimUpdates = 0;
    Tween victim;
    TweenManager::DelayedCall(0.1f, [&] { victim.Kill(); });
    // The 0.2 s frame would also step this tween, but the call created before it kills it first,
    // so not even one OnUpdate is allowed.
    victim = FloatTo(1.0f, 5.0f).OnUpdate([&] { ++victimUpdates; });
    TweenManager::Update(0.2f);
    EXPECT_EQ(victimUpdates, 0);
    EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenTest, StaleHandleIsHarmlessEvenAfterItsSlotIsReused) {
    Tween old = FloatTo(1.0f, 1.0f);
    old.Kill();
    TweenManager::Update(0.01f);  // frees the slot
    float other = 0;
    Tween fresh = TweenManager::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear);
    // Fatal on mismatch, because the calls below prove something only if both handles name the
    // same slot. The generation tells them apart: had any of the old handle's calls reached the
    // new tween, it would be stopped or ended instead of at 0.5.
    ASSERT_EQ(fresh.index(), old.index());  // same slot, new generation
    old.Pause();
    old.SetTimeScale(0);
    old.Kill(true);
    old.OnComplete([] { FAIL(); });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    Run(0.5f);
    EXPECT_NEAR(other, 0.5f, 1e-4f);
    EXPECT_TRUE(fresh.IsPlaying());
    Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, TweensCreatedInsideCallbacksStartNextUpdate) {
    std::vector<int> order;
    TweenManager::DelayedCall(0.1f, [&] {
        order.push_back(1);
        // Its duration is zero, yet it must wait for the next Update instead of joining the pass
        // that is under way.
        TweenManager::DelayedCall(0.0f, [&] { order.push_back(2); });
    });
    TweenManager::Update(0.2f);
    EXPECT_EQ(order, std::vector<int>{1});
    TweenManager::Update(0.01f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, KillAllWithCompleteFiresEveryCompletion) {
    int completions = 0;
    FloatTo(3.0f, 1.0f).OnComplete([&] { ++completions; });
    TweenManager::DelayedCall(5.0f, [&] { ++completions; });
    FloatTo(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    TweenManager::KillAll(true);
    // The delayed call and the endless loop, which would never complete by itself, count as well.
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, KillAllInsideACallbackStopsTheRestOfTheFrame) {
    int later = 0;
    TweenManager::DelayedCall(0.1f, [] { TweenManager::KillAll(); });
    // Due in the same frame as the KillAll before it, so the pass must notice that its tweens are
    // gone.
    TweenManager::DelayedCall(0.1f, [&] { ++later; });
    Run(0.5f);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, UpdateFromInsideACallbackIsIgnored) {
    int fired = 0;
    TweenManager::DelayedCall(0.1f, [&] {
        ++fired;
        // If this nested step ran, it would carry the 1 s call past its end and raise fired above
        // 1.
        TweenManager::Update(10.0f);
    });
    TweenManager::DelayedCall(1.0f, [&] { ++fired; });
    TweenManager::Update(0.2f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, CapturedStateIsReleasedOnceTheTweenIsGone) {
    auto token = std::make_shared<int>(7);
    std::weak_ptr<int> watch = token;
    Tween t = TweenManager::DelayedCall(1.0f, [token] { (void)token; });
    // From here the callback's copy is the only owner, so the weak pointer shows exactly when the
    // tween lets go of its captures.
    token.reset();
    EXPECT_FALSE(watch.expired());
    t.Kill();
    EXPECT_FALSE(watch.expired());  // freed at the end of an update, never mid-call
    TweenManager::Update(0.01f);
    EXPECT_TRUE(watch.expired());
}

// ---- targets ----

bool deadTargets[4] = {false, false, false, false};
// Passed as a plain function pointer, so it can't capture and keeps its state in the array. Ids
// index that array directly and must stay in 0..3.
bool TargetAlive(TweenTargetId id) { return !deadTargets[id]; }

TEST_F(TweenTest, KillTargetTouchesOnlyThatTarget) {
    float other = 0;
    FloatTo(1.0f, 1.0f).SetTarget(1);
    TweenManager::DelayedCall(0.5f, [] {}).SetTarget(1);
    Tween keep = TweenManager::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
                     .SetTarget(2);
    // KillTarget and PauseTarget return how many tweens they touched: both the float tween and the
    // delayed call belong to target 1.
    EXPECT_EQ(TweenManager::KillTarget(1), 2);
    EXPECT_TRUE(keep.IsActive());
    EXPECT_EQ(TweenManager::PauseTarget(2), 1);
    Run(1.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(other, 0.0f);
    TweenManager::PlayTarget(2);
    Run(1.0f);
    EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenTest, TweenOfADeadTargetIsDroppedWithoutTouchingIt) {
    deadTargets[3] = false;
    int sets = 0, completions = 0;
    Tween t = TweenManager::To([&] { return value; }, [&](float v) { ++sets; value = v; }, 1.0f, 1.0f)
                  .SetTarget(3, &TargetAlive)
                  .OnComplete([&] { ++completions; });
    Run(0.5f);
    // The setter count at the moment of death; any later growth would mean a write into a
    // destroyed object.
    const int setsBefore = sets;
    deadTargets[3] = true;  // the object was destroyed
    Run(1.0f);
    // Even a completing kill must neither set the end value nor call back once the target is dead.
    t.Kill(true);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
    // The array outlives the test, so the flag is put back for whatever runs next.
    deadTargets[3] = false;
}

}  // namespace
