/*
 * Plays sequences: timelines that hold tweens, pauses, callbacks and other sequences. Append
 * places an item at the end, Join starts one together with the last appended, and Insert places
 * one at a given time. TweenManager::Update advances the sequence, and the sequence advances its
 * items, which no longer obey their own handles. The tests use linear tweens, so a value at any
 * time can be worked out by hand, and callbacks that write to a log, so their order can be
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TweenManager::Clear();
        // Discards log messages, and TearDown removes this sink again.
        Log::SetSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override {
        TweenManager::Clear();
        Log::SetSink(nullptr);
    }

    static void Run(float seconds, float frame = 0.05f) {
        // Rounds to the nearest whole frame, so a division that lands just below a whole number
        // does not lose one.
        int frames = int(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) TweenManager::Update(frame);
    }

    // The tween reads and writes v by reference, so v has to outlive it. The fixture's x and y do,
    // as TearDown clears the manager first.
    Tween Linear(float& v, float end, float duration) {
        return TweenManager::To([&v] { return v; }, [&v](float n) { v = n; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Makes a callback that adds the given text to the log. It keeps just the pointer, so pass
    // string literals.
    TweenCallback Note(const char* what) {
        return [this, what] { log.push_back(what); };
    }

    float x = 0, y = 0;
    std::vector<std::string> log;
};

using Log_ = std::vector<std::string>;

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksRunOnTheirTimes) {
    Sequence s = TweenManager::CreateSequence();
    s.AppendCallback(Note("start"))
        .Append(Linear(x, 1.0f, 1.0f))
        .Join(Linear(y, 2.0f, 0.5f))
        .AppendInterval(1.0f)
        .AppendCallback(Note("end"))
        .InsertCallback(0.25f, Note("quarter"));
    // x runs from 0 to 1 s, y joins it from 0 to 0.5, and the interval ends at 2. Neither Join nor
    // InsertCallback makes the sequence longer here.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

    Run(0.1f);
    EXPECT_EQ(log, Log_{"start"});
    EXPECT_NEAR(x, 0.1f, 1e-4f);
    // y covers 2 units in 0.5 s, so after 0.1 s it is at 0.4.
    EXPECT_NEAR(y, 0.4f, 1e-4f);
    Run(0.2f);
    EXPECT_EQ(log, (Log_{"start", "quarter"}));
    Run(0.7f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    Run(0.9f);
    // 1.9 s have passed and "end" is due at 2.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(s.IsPlaying());
    Run(0.1f);
    EXPECT_EQ(log, (Log_{"start", "quarter", "end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OneHugeFrameFiresEverythingInTimeOrder) {
    Sequence s = TweenManager::CreateSequence();
    s.AppendCallback(Note("a"))
        .AppendInterval(1.0f)
        .AppendCallback(Note("c"))
        .InsertCallback(0.5f, Note("b"))
        .Append(Linear(x, 3.0f, 1.0f))
        .OnComplete(Note("done"));
    TweenManager::Update(50.0f);
    // One step covers the whole timeline. "b" was added after "c" but sits at 0.5 s, so the order
    // follows time, not the order of the calls.
    EXPECT_EQ(log, (Log_{"a", "b", "c", "done"}));
    EXPECT_EQ(x, 3.0f);
}

TEST_F(SequenceTest, InsertOutOfOrderStillRunsEachAtItsTime) {
    Sequence s = TweenManager::CreateSequence();
    // y is added first but runs from 1 to 2 s, while x runs from 0 to 0.5 s.
    s.Insert(1.0f, Linear(y, 1.0f, 1.0f)).Insert(0.0f, Linear(x, 1.0f, 0.5f));
    Run(0.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    Run(1.0f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindValuesAndReplayCallbacks) {
    Sequence s = TweenManager::CreateSequence();
    s.AppendCallback(Note("go")).Append(Linear(x, 1.0f, 1.0f)).SetLoops(3);
    Run(1.5f);
    EXPECT_NEAR(x, 0.5f, 1e-4f);  // back to 0 at 1 s, half way again
    EXPECT_EQ(log, (Log_{"go", "go"}));
    Run(1.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoSequenceComesBackAndCallsOnlyGoingForward) {
    Sequence s = TweenManager::CreateSequence();
    // Two loops are one trip up and one back. "top" sits at 1 s, where the way back begins, and is
    // not called again on the return.
    s.Append(Linear(x, 1.0f, 1.0f)).AppendCallback(Note("top")).SetLoops(2, LoopType::Yoyo);
    Run(1.5f);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log, Log_{"top"});
}

TEST_F(SequenceTest, RewindLeavesTheEarliestStartWhereTweensShareAValue) {
    Sequence s = TweenManager::CreateSequence();
    s.Append(Linear(x, 10.0f, 0.5f)).Append(Linear(x, 20.0f, 0.5f)).SetAutoKill(false);
    Run(1.0f);
    EXPECT_EQ(x, 20.0f);
    s.Restart();
    // Both tweens drive x: the first started at 0, the second at 10. Rewinding has to undo the
    // later one first, or x would be left at 10.
    EXPECT_EQ(x, 0.0f);
    Run(0.75f);
    // 0.75 s is half way through the second tween, from 10 to 20.
    EXPECT_NEAR(x, 15.0f, 1e-3f);
}

TEST_F(SequenceTest, ReusablePausedSequenceReplaysOnRestart) {
    // Built once at bind time, paused, replayed whenever a banner shows.
    Sequence s = TweenManager::CreateSequence();
    s.AppendCallback(Note("show")).AppendInterval(3.0f).AppendCallback(Note("hide")).SetAutoKill(false);
    // Paused before the first update, so even the callback at time 0 has not run.
    s.Pause();
    Run(5.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(s.IsPlaying());

    s.Restart();
    EXPECT_TRUE(s.IsPlaying());
    Run(1.0f);
    EXPECT_EQ(log, Log_{"show"});
    Run(2.0f);
    EXPECT_EQ(log, (Log_{"show", "hide"}));
    // With auto kill off, a finished sequence stops playing but stays active, so it can be
    // restarted.
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsActive());

    s.Restart();
    Run(3.0f);
    EXPECT_EQ(log, (Log_{"show", "hide", "show", "hide"}));
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweens) {
    Tween child = Linear(x, 1.0f, 1.0f);
    Sequence s = TweenManager::CreateSequence();
    s.Append(child).AppendCallback(Note("end"));
    Run(0.5f);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    Run(1.0f);
    // The value stays where the kill found it, half way.
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

// Both callbacks sit at time 0 and fall into the same update, so the sequence has to notice the
// kill between two callbacks. OnComplete is skipped as well.
TEST_F(SequenceTest, KillFromInsideACallbackStopsTheRestOfThePass) {
    Sequence s = TweenManager::CreateSequence();
    s.AppendCallback([&] {
         log.push_back("first");
         s.Kill();
     })
        .AppendCallback(Note("second"))
        .OnComplete(Note("done"));
    Run(0.5f);
    EXPECT_EQ(log, Log_{"first"});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillWithCompleteFiresTheRemainingCallbacksInOrder) {
    Sequence s = TweenManager::CreateSequence();
    s.AppendCallback(Note("a"))
        .Append(Linear(x, 5.0f, 2.0f))
        .AppendCallback(Note("b"))
        .OnComplete(Note("done"));
    Run(0.5f);
    // Passing true jumps to the end first: x takes its final value, "b" fires, and then
    // OnComplete.
    s.Kill(true);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(log, (Log_{"a", "b", "done"}));
}

TEST_F(SequenceTest, ItemsAreSteeredOnlyByTheirSequence) {
    Tween child = Linear(x, 1.0f, 1.0f);
    Sequence s = TweenManager::CreateSequence();
    s.Append(child);
    // Calls on the child's own handle have no effect once it belongs to a sequence, so x still
    // reaches 1.
    child.Kill();
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    Run(1.0f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);  // the sequence finished and took its item along
}

TEST_F(SequenceTest, BadItemsAreRefusedWithoutHarm) {
    Sequence a = TweenManager::CreateSequence();
    Sequence b = TweenManager::CreateSequence();
    Tween t = Linear(x, 1.0f, 1.0f);
    a.Append(t);
    b.Append(t);  // already in a
    a.Append(a);  // itself
    // The one Append to b that is accepted, which makes the next call a cycle.
    b.Append(a);
    a.Append(b);  // would make a cycle: b already holds a
    Tween dead = Linear(y, 1.0f, 1.0f);
    dead.Kill();
    b.Append(dead);
    // Any refused item that slipped in would make a duration longer than 1: a holds just t, and b
    // holds just a.
    EXPECT_FLOAT_EQ(a.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(b.Duration(), 1.0f);
    Run(1.0f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    Sequence inner = TweenManager::CreateSequence();
    inner.AppendCallback(Note("inner")).Append(Linear(y, 1.0f, 0.5f));
    Sequence outer = TweenManager::CreateSequence();
    // One pass lasts 1 s: x from 0 to 0.5, then inner from 0.5 to 1, then "outer". At 0.75 s y is
    // half way.
    outer.Append(Linear(x, 1.0f, 0.5f)).Append(inner).AppendCallback(Note("outer")).SetLoops(2);
    Run(0.75f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    EXPECT_EQ(log, Log_{"inner"});
    Run(1.25f);
    // The second loop rewinds the inner sequence too, so its callback fires again.
    EXPECT_EQ(log, (Log_{"inner", "outer", "inner", "outer"}));
    EXPECT_EQ(y, 1.0f);
}

TEST_F(SequenceTest, AddingItemsFromOwnCallbackIsRefused) {
    Sequence s = TweenManager::CreateSequence();
    // The callback tries to lengthen the sequence that is running it. The call is refused, so
    // "late" never reaches the log.
    s.AppendCallback([&] { s.AppendCallback(Note("late")); }).AppendInterval(1.0f);
    Run(2.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, SequenceTimeScaleZeroFreezesItsItems) {
    Sequence s = TweenManager::CreateSequence();
    s.Append(Linear(x, 1.0f, 1.0f)).AppendCallback(Note("end"));
    Run(0.5f);
    // At scale 0 the next 3 s add nothing to the sequence's time. Back at scale 1 it goes on from
    // 0.5 s and reaches "end" after another 0.5.
    s.SetTimeScale(0);
    Run(3.0f);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    s.SetTimeScale(1);
    Run(0.5f);
    EXPECT_EQ(log, Log_{"end"});
}

}  // namespace
