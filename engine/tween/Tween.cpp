/*
 * Implements the handle methods of Tween and Sequence. A handle is resolved to its pool record on
 * every call, and a stale one gives a default answer or does nothing. Queries and setters work on
 * any live record, while the control methods go through FindTop and so refuse tweens inside a
 * sequence. Sequence methods lay out items on a timeline described by span, its end so far, and
 * lastAt, the start that Join uses. Nothing here advances time; TweenManager::Update does that.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace engine {

using tween_detail::kNoIndex;
using tween_detail::SeqItem;
using tween_detail::TweenPool;
using tween_detail::TweenRecord;

namespace {

TweenRecord* Find(const Tween& t) { return TweenPool::Get().Resolve(t.index(), t.generation()); }

// Records the caller may steer: live and not inside a sequence.
TweenRecord* FindTop(const Tween& t) {
    TweenRecord* r = Find(t);
    return r && r->parent == kNoIndex ? r : nullptr;
}

// Turns NaN, infinite and negative times into 0, so they cannot spread into span and the item
// times.
float Sanitize(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f; }

}  // namespace

// ---- queries ----

bool Tween::IsActive() const { return Find(*this) != nullptr; }

bool Tween::IsPlaying() const {
    TweenRecord* r = Find(*this);
    if (!r) return false;
    // Pause and completion are read from the top record, so a child that has already ended still
    // answers true while the sequence above it runs.
    const TweenRecord& top = tween_detail::TopOf(*r);
    return !top.paused && !top.complete;
}

bool Tween::IsComplete() const {
    const TweenRecord* r = Find(*this);
    return r && r->complete;
}

bool Tween::IsSequence() const {
    const TweenRecord* r = Find(*this);
    return r && r->isSequence;
}

float Tween::Elapsed() const {
    const TweenRecord* r = Find(*this);
    return r ? float(r->position) : 0.0f;
}

// A delay of 0.5, a duration of 2 and 3 loops give 2, or 6.5 with includeLoops. The time scale is
// not taken into account.
float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = Find(*this);
    if (!r) return 0;
    const double loop = r->isSequence ? r->span : double(r->duration);
    if (!includeLoops) return float(loop);
    if (r->loops < 0) return -1;
    return float(double(r->delay) + loop * r->loops);
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Find(*this);
    return r ? r->completedLoops : 0;
}

float Tween::TimeScale() const {
    const TweenRecord* r = Find(*this);
    return r ? r->timeScale : 0.0f;
}

TweenTargetId Tween::Target() const {
    const TweenRecord* r = Find(*this);
    return r ? r->target : 0;
}

// ---- configuration ----

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = Find(*this)) r->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenRecord* r = Find(*this)) {
        // An endless child would leave its sequence without an end, so it gets one loop. Elsewhere
        // any negative count becomes -1, and 0 becomes 1.
        if (r->parent != kNoIndex && loops < 0) loops = 1;
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenRecord* r = Find(*this)) r->delay = Sanitize(seconds);
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (TweenRecord* r = Find(*this)) r->relative = relative;
    return *this;
}

Tween Tween::From() const {
    TweenRecord* r = Find(*this);
    // Has no effect on sequences, on records without a value, or once the start value has been
    // captured, so it must come before the tween first runs.
    if (!r || r->isSequence || r->kind == tween_detail::ValueKind::None || r->captured) return *this;
    // CaptureFrom goes through the getter and setter, which may point into the target.
    if (!tween_detail::IsTargetAlive(*r)) return *this;
    tween_detail::CaptureFrom(*r);
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (TweenRecord* r = Find(*this)) r->autoKill = autoKill;
    return *this;
}

Tween Tween::SetTimeScale(float scale) const {
    // A scale of 0 makes the step in TweenManager::Update zero, which leaves the tween where it
    // is.
    if (TweenRecord* r = Find(*this)) r->timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
    return *this;
}

// The id and the check are replaced as a pair: calling this with only an id clears a check set
// earlier, such as ObjectAlive.
Tween Tween::SetTarget(TweenTargetId target, TweenTargetAlive alive) const {
    if (TweenRecord* r = Find(*this)) {
        r->target = target;
        r->alive = alive;
    }
    return *this;
}

// There is one slot, so a second call replaces the first callback, and passing nullptr removes it.
Tween Tween::OnComplete(TweenCallback callback) const {
    if (TweenRecord* r = Find(*this)) r->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(TweenCallback callback) const {
    if (TweenRecord* r = Find(*this)) r->onUpdate = std::move(callback);
    return *this;
}

// ---- control ----

void Tween::Pause() const {
    if (TweenRecord* r = FindTop(*this)) r->paused = true;
}

void Tween::Play() const {
    if (TweenRecord* r = FindTop(*this)) r->paused = false;
}

void Tween::Restart(bool includeDelay) const {
    TweenRecord* r = FindTop(*this);
    if (!r) return;
    // Rewinding writes the start value through the setter, so a tween whose target is gone is
    // dropped instead.
    if (!tween_detail::IsTargetAlive(*r)) {
        TweenPool::Get().MarkKilled(m_index);
        return;
    }
    tween_detail::Rewind(*r, includeDelay);
    r->paused = false;
}

void Tween::Complete() const {
    TweenRecord* r = FindTop(*this);
    if (!r || r->complete) return;
    // With auto-kill off the record is finished in place and kept for Restart. Otherwise
    // KillRecord both completes and frees it.
    if (!r->autoKill) {
        if (tween_detail::IsTargetAlive(*r)) tween_detail::Finish(*r);
        return;
    }
    tween_detail::KillRecord(m_index, true);
}

void Tween::Kill(bool complete) const {
    if (FindTop(*this)) tween_detail::KillRecord(m_index, complete);
}

// ---- sequences ----

namespace {

// The sequence to add to, or null (with one log line) when it cannot take
// items now.
TweenRecord* Building(const Sequence& s) {
    TweenRecord* r = Find(s);
    if (!r || !r->isSequence) return nullptr;
    // Adding an item would shift the list while the sequence is walking it.
    if (r->driving) {
        Log::Warning("Tween sequence: items cannot be added while the sequence runs them");
        return nullptr;
    }
    return r;
}

void AddItem(TweenRecord& seq, SeqItem item) {
    // Sorted by start time; a later insert at the same time goes after.
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                                [](double at, const SeqItem& i) { return at < i.at; });
    // Items at 0, 1 and 2 plus a new one at 1 end up as 0, 1, new, 2.
    seq.items.insert(pos, std::move(item));
}

// All refusals come before the first write to the child, so a rejected tween keeps running as it
// was.
bool Nest(const Sequence& s, TweenRecord& seq, const Tween& t, double at) {
    TweenRecord* child = FindTop(t);
    if (!child) {
        Log::Warning("Tween sequence: only a live tween outside any sequence can be added");
        return false;
    }
    // Climbs from the sequence through its parents looking for the child. If A holds B, adding A
    // to B meets A on the way up and is refused; a loop of parents would make such climbs endless.
    for (TweenRecord* up = &seq;; up = &TweenPool::Get().At(up->parent)) {
        if (up == child) {
            Log::Warning("Tween sequence: a sequence cannot contain itself");
            return false;
        }
        if (up->parent == kNoIndex) break;
    }
    if (child->loops < 0) {
        Log::Warning("Tween sequence: an endless tween plays once inside a sequence");
        child->loops = 1;
    }
    // From here on FindTop rejects the child's handle and TweenManager::Update passes it over, so
    // only the sequence drives it.
    child->parent = s.index();
    child->paused = false;
    child->complete = false;
    // A tween that was already running starts over at its place in the timeline.
    child->position = 0;
    child->started = false;
    SeqItem item;
    item.at = std::max(0.0, at);
    item.child = t.index();
    item.childGeneration = t.generation();
    // The span only grows: with a span of 3, a child of length 1 placed at 1 leaves it at 3, and
    // one of length 4 makes it 5. The loop count has to be finite before this.
    seq.span = std::max(seq.span, item.at + tween_detail::NestedSpan(*child));
    seq.lastAt = item.at;
    AddItem(seq, std::move(item));
    return true;
}

}  // namespace

// Starts at the current end. Appending 2 seconds, joining 3 and appending 1 puts them at 0, 0 and
// 3, for a span of 4.
Sequence Sequence::Append(Tween tween) const {
    if (TweenRecord* seq = Building(*this)) Nest(*this, *seq, tween, seq->span);
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    if (TweenRecord* seq = Building(*this)) Nest(*this, *seq, tween, seq->lastAt);
    return *this;
}

Sequence Sequence::Insert(float time, Tween tween) const {
    if (TweenRecord* seq = Building(*this)) Nest(*this, *seq, tween, Sanitize(time));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // Leaves lastAt alone, so a Join after an interval still lines up with the item before the
    // gap.
    if (TweenRecord* seq = Building(*this)) seq->span += Sanitize(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    if (TweenRecord* seq = Building(*this)) {
        SeqItem item;
        item.at = seq->span;
        item.callback = std::move(callback);
        // A callback takes no time, so span stays put, but a following Join starts at the
        // callback.
        seq->lastAt = item.at;
        AddItem(*seq, std::move(item));
    }
    return *this;
}

Sequence Sequence::InsertCallback(float time, TweenCallback callback) const {
    if (TweenRecord* seq = Building(*this)) {
        SeqItem item;
        item.at = Sanitize(time);
        item.callback = std::move(callback);
        // Stretches the timeline to include a callback placed past its end. Unlike Insert, this
        // does not change where the next Join goes.
        seq->span = std::max(seq->span, item.at);
        AddItem(*seq, std::move(item));
    }
    return *this;
}

}  // namespace engine
