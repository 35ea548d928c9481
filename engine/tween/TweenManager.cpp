/*
 * Creates tween records in the shared pool, advances them and applies bulk commands. The creators
 * fill a fresh record and return a handle holding its index and generation. Update is meant to run
 * once per frame: it moves each running top-level tween by the scaled delta, marks the finished
 * ones as killed, then sweeps the pool. Tweens inside a sequence are skipped throughout, as their
 * sequence drives them.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace engine {

using tween_detail::kNoIndex;
using tween_detail::RecordState;
using tween_detail::TweenPool;
using tween_detail::TweenRecord;

namespace {

float Seconds(float s) { return std::isfinite(s) && s > 0 ? s : 0.0f; }

// The state test matters because killed records can stay listed until the pool is swept.
bool IsTopLevel(const TweenRecord& r) {
    return r.state == RecordState::Active && r.parent == kNoIndex;
}

// Runs `fn(index, record)` on every top-level tween listed at the call;
// tweens that callbacks create meanwhile are left alone.
template <typename Fn>
int ForEachTop(Fn&& fn) {
    TweenPool& pool = TweenPool::Get();
    int touched = 0;
    // The count is fixed up front, and the list is fetched again on each pass because a callback
    // may add to it. Nothing may shorten the list during the walk, and records must stay in place
    // while callbacks run, since Update uses r afterwards.
    const size_t n = pool.ActiveList().size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = pool.ActiveList()[i];
        TweenRecord& r = pool.At(index);
        if (IsTopLevel(r) && fn(index, r)) ++touched;
    }
    return touched;
}

}  // namespace

// Only stores the getter and setter; neither is called here, so the start value is not read at
// creation.
Tween TweenManager::CreateValue(tween_detail::ValueKind kind, TweenGetter getter, TweenSetter setter,
                                const Vec4& end, float duration) {
    TweenPool& pool = TweenPool::Get();
    const uint32_t index = pool.Allocate();
    TweenRecord& r = pool.At(index);
    r.kind = kind;
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    r.given = end;
    r.duration = Seconds(duration);
    return Tween(index, r.generation);
}

// A tween with no getter or setter. The wait is its duration, not its delay, so Duration() reports
// it.
Tween TweenManager::DelayedCall(float seconds, TweenCallback onComplete) {
    TweenPool& pool = TweenPool::Get();
    const uint32_t index = pool.Allocate();
    TweenRecord& r = pool.At(index);
    r.duration = Seconds(seconds);
    r.ease = Ease::Linear;
    r.onComplete = std::move(onComplete);
    return Tween(index, r.generation);
}

Sequence TweenManager::CreateSequence() {
    TweenPool& pool = TweenPool::Get();
    const uint32_t index = pool.Allocate();
    TweenRecord& r = pool.At(index);
    // This flag is what lets Building accept the record, and it makes Duration() read span.
    r.isSequence = true;
    r.ease = Ease::Linear;
    return Sequence(index, r.generation);
}

void TweenManager::Update(float scaledDelta) {
    TweenPool& pool = TweenPool::Get();
    // A nested call would advance tweens twice and sweep records that the outer walk is still
    // using.
    if (pool.updating) {
        Log::Warning("TweenManager::Update called from inside a tween callback; ignored");
        return;
    }
    // A bad or negative delta counts as 0. The walk still happens, so running tweens with dead
    // targets are dropped even when no time passes.
    const double dt = std::isfinite(scaledDelta) && scaledDelta > 0 ? double(scaledDelta) : 0.0;
    pool.updating = true;
    ForEachTop([dt, &pool](uint32_t index, TweenRecord& r) {
        if (r.paused || r.complete) return false;
        if (!tween_detail::IsTargetAlive(r)) {
            pool.MarkKilled(index);
            return false;
        }
        const double step = dt * double(r.timeScale);
        if (!(step > 0)) return false;
        // Callbacks run inside SeekAny and may kill or restart this tween. It is marked for
        // auto-kill only if its state, generation and epoch show that it is still the same run.
        const uint32_t generation = r.generation;
        const uint32_t epoch = r.epoch;
        // A delta of 0.02 at a time scale of 0.5 moves the position by 0.01.
        tween_detail::SeekAny(r, r.position + step, true);
        if (r.state == RecordState::Active && r.generation == generation && r.epoch == epoch &&
            r.complete && r.autoKill)
            pool.MarkKilled(index);
        return true;
    });
    // Kills are only marked during the walk, and the sweep waits until the walk is over.
    pool.updating = false;
    pool.Sweep();
}

void TweenManager::KillAll(bool complete) {
    ForEachTop([complete](uint32_t index, TweenRecord&) {
        tween_detail::KillRecord(index, complete);
        return true;
    });
}

void TweenManager::PauseAll() {
    ForEachTop([](uint32_t, TweenRecord& r) {
        r.paused = true;
        return true;
    });
}

void TweenManager::PlayAll() {
    ForEachTop([](uint32_t, TweenRecord& r) {
        r.paused = false;
        return true;
    });
}

int TweenManager::KillTarget(TweenTargetId target, bool complete) {
    return ForEachTop([target, complete](uint32_t index, TweenRecord& r) {
        // Compares the top-level record only. To stop a sequence by target, call SetTarget on the
        // sequence itself; it then counts as one in the result.
        if (r.target != target) return false;
        tween_detail::KillRecord(index, complete);
        return true;
    });
}

int TweenManager::PauseTarget(TweenTargetId target) {
    return ForEachTop([target](uint32_t, TweenRecord& r) {
        if (r.target != target) return false;
        r.paused = true;
        return true;
    });
}

int TweenManager::PlayTarget(TweenTargetId target) {
    return ForEachTop([target](uint32_t, TweenRecord& r) {
        if (r.target != target) return false;
        r.paused = false;
        return true;
    });
}

// Counts paused tweens and finished ones kept with auto-kill off, and a sequence as one.
int TweenManager::ActiveCount() {
    return ForEachTop([](uint32_t, TweenRecord&) { return true; });
}

void TweenManager::Reserve(size_t tweens) { TweenPool::Get().Reserve(tweens); }

// During an update the tweens are killed without completing, and the sweep at the end of Update
// clears them away.
void TweenManager::Clear() {
    TweenPool& pool = TweenPool::Get();
    if (pool.updating) {
        // A callback is running: its own record must outlive the call.
        KillAll(false);
        return;
    }
    pool.ClearAll();
}

}  // namespace engine
