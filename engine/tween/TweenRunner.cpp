// Timeline work on tween records: where a tween or a sequence stands after a
// jump to a position, the values it applies and the callbacks it fires.
// Positions are absolute (own seconds, delay included), so a frame of any
// length, even at a time scale of 10, lands on the same state as many small
// frames would.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/tween/TweenPool.h"

namespace engine::tween_detail {

namespace {

// A finish this close to the end counts: float frame times summed over a
// second can fall a hair short of it.
constexpr double kEndEpsilon = 1e-5;
// A tiny looping sequence under a long frame replays at most this many loops;
// the rest are skipped (nobody could see them).
constexpr int64_t kMaxLoopPasses = 64;

struct Stamp {
    uint32_t generation;
    uint32_t epoch;
};

Stamp StampOf(const TweenRecord& r) { return {r.generation, r.epoch}; }

bool Same(const TweenRecord& r, Stamp s) {
    return r.state == RecordState::Active && r.generation == s.generation && r.epoch == s.epoch;
}

// Moves the callback out while it runs, so it may replace or clear itself.
void Fire(TweenRecord& r, TweenCallback TweenRecord::*slot) {
    if (!(r.*slot)) return;
    const uint32_t generation = r.generation;
    TweenCallback callback = std::move(r.*slot);
    callback();
    if (r.state == RecordState::Active && r.generation == generation && !(r.*slot))
        r.*slot = std::move(callback);
}

Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
Vec4 FromQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }

// Slerp that also extrapolates, for the overshooting eases.
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    const float cosTheta = glm::dot(a, b);
    if (cosTheta > 0.9995f) return glm::normalize(a * (1.0f - t) + b * t);
    const float theta = std::acos(std::clamp(cosTheta, -1.0f, 1.0f));
    const float s = std::sin(theta);
    return a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s);
}

Vec4 Offset(ValueKind kind, const Vec4& base, const Vec4& delta) {
    if (kind == ValueKind::Quat) return FromQuat(glm::normalize(ToQuat(base) * ToQuat(delta)));
    return base + delta;
}

// Rotations take the shortest way: put the end on the start's hemisphere.
void Orient(TweenRecord& r) {
    if (r.kind != ValueKind::Quat) return;
    const Quat a = glm::normalize(ToQuat(r.start));
    Quat b = glm::normalize(ToQuat(r.end));
    if (glm::dot(a, b) < 0.0f) b = -b;
    r.start = FromQuat(a);
    r.end = FromQuat(b);
}

void Capture(TweenRecord& r) {
    const Vec4 current = r.getter();
    r.start = current;
    r.end = r.relative ? Offset(r.kind, current, r.given) : r.given;
    Orient(r);
    r.captured = true;
}

// Value of loop `k` at eased progress `e`.
Vec4 ValueAt(const TweenRecord& r, int64_t k, float e) {
    const bool stacked = r.loopType == LoopType::Incremental && k > 0;
    if (r.kind == ValueKind::Quat) {
        const Quat a = ToQuat(r.start);
        const Quat b = ToQuat(r.end);
        if (!stacked) return FromQuat(SlerpUnclamped(a, b, e));
        const Quat d = glm::normalize(glm::inverse(a) * b);
        const float angle = 2.0f * std::acos(std::clamp(d.w, -1.0f, 1.0f));
        const Vec3 axis(d.x, d.y, d.z);
        const float len = glm::length(axis);
        if (len < 1e-7f) return FromQuat(a);
        return FromQuat(a * glm::angleAxis(angle * float(double(k) + e), axis / len));
    }
    if (stacked) return r.start + (r.end - r.start) * float(double(k) + e);
    // Written so that e == 1 gives the end value bit for bit.
    return r.start * (1.0f - e) + r.end * e;
}

bool SeekTween(TweenRecord& r, double position, bool callbacks);
bool SeekSequence(TweenRecord& r, double position, bool callbacks);
bool RewindItems(TweenRecord& seq);

void RewindSequence(TweenRecord& r) {
    RewindItems(r);
    r.position = 0;
    r.started = false;
    r.complete = false;
    r.completedLoops = 0;
    r.seqLoop = 0;
    r.seqLocal = 0;
    r.seqFresh = true;
}

// Items back to their start values, latest first, so the earliest item's
// start is what remains where several touch the same value.
bool RewindItems(TweenRecord& seq) {
    const Stamp s = StampOf(seq);
    TweenPool& pool = TweenPool::Get();
    for (size_t i = seq.items.size(); i-- > 0;) {
        const SeqItem& item = seq.items[i];
        if (item.child == kNoIndex) continue;
        TweenRecord* c = pool.Resolve(item.child, item.childGeneration);
        if (!c || !IsTargetAlive(*c)) continue;
        if (c->isSequence) {
            RewindSequence(*c);
        } else {
            if (c->started && c->captured) SeekTween(*c, 0, false);
            c->position = 0;
            c->started = false;
            c->complete = false;
            c->completedLoops = 0;
        }
        if (!Same(seq, s)) return false;
    }
    return true;
}

bool DriveChild(TweenRecord& seq, const SeqItem& item, double to, bool callbacks) {
    TweenRecord* c = TweenPool::Get().Resolve(item.child, item.childGeneration);
    if (!c || !IsTargetAlive(*c)) return true;
    const double local = std::clamp(to - item.at, 0.0, NestedSpan(*c));
    const bool due = c->started ? local != c->position : to >= item.at;
    if (!due) return true;
    const Stamp s = StampOf(seq);
    SeekAny(*c, local, callbacks);
    return Same(seq, s);
}

// Moves the timeline from `from` to `to` (either way). Going forward, the
// callbacks passed fire in time order; items at `from` count only on a
// fresh pass. Going back fires no item callbacks.
bool DriveItems(TweenRecord& seq, double from, double to, bool fresh, bool callbacks) {
    struct Guard {
        TweenRecord& r;
        bool was;
        ~Guard() { r.driving = was; }
    } guard{seq, seq.driving};
    seq.driving = true;
    const Stamp s = StampOf(seq);
    if (to >= from) {
        for (size_t i = 0; i < seq.items.size(); ++i) {
            const SeqItem& item = seq.items[i];
            if (item.at > to) break;
            if (item.child != kNoIndex) {
                if (!DriveChild(seq, item, to, callbacks)) return false;
            } else if (callbacks && (item.at > from || (fresh && item.at >= from))) {
                item.callback();
                if (!Same(seq, s)) return false;
            }
        }
    } else {
        for (size_t i = seq.items.size(); i-- > 0;) {
            const SeqItem& item = seq.items[i];
            if (item.child != kNoIndex && !DriveChild(seq, item, to, callbacks)) return false;
        }
    }
    return true;
}

// Common ending: update callback, then completion once.
bool Conclude(TweenRecord& r, bool done, bool callbacks, Stamp s) {
    if (callbacks) {
        Fire(r, &TweenRecord::onUpdate);
        if (!Same(r, s)) return false;
    }
    if (!done) {
        r.complete = false;
        return true;
    }
    if (r.complete) return true;
    r.complete = true;
    if (callbacks) {
        Fire(r, &TweenRecord::onComplete);
        if (!Same(r, s)) return false;
    }
    return true;
}

bool SeekTween(TweenRecord& r, double position, bool callbacks) {
    const Stamp s = StampOf(r);
    r.position = position;
    if (!r.started) {
        if (position < r.delay) return true;
        r.started = true;
    }
    if (!r.captured && r.kind != ValueKind::None) {
        Capture(r);
        if (!Same(r, s)) return false;
    }
    const double e = std::max(0.0, position - r.delay);
    int64_t k = 0;
    double t = 1;
    bool done;
    if (r.duration <= 0) {
        done = r.loops >= 0;
        k = done ? r.loops - 1 : 0;
    } else if (r.loops >= 0 && e >= double(r.duration) * r.loops - kEndEpsilon) {
        done = true;
        k = r.loops - 1;
    } else {
        done = false;
        const double n = e / r.duration;
        k = int64_t(std::floor(n));
        t = std::clamp(n - double(k), 0.0, 1.0);
    }
    r.completedLoops = done ? r.loops : int(std::min<int64_t>(k, INT_MAX));
    if (r.kind != ValueKind::None) {
        const bool back = r.loopType == LoopType::Yoyo && (k & 1);
        const float eased = EvaluateEase(r.ease, float(back ? 1.0 - t : t));
        r.setter(ValueAt(r, k, eased));
        if (!Same(r, s)) return false;
    }
    return Conclude(r, done, callbacks, s);
}

bool SeekSequence(TweenRecord& r, double position, bool callbacks) {
    const Stamp s = StampOf(r);
    r.position = position;
    if (!r.started) {
        if (position < r.delay) return true;
        r.started = true;
    }
    const double span = r.span;
    if (span <= 0) {
        // Nothing but instant items: one pass per update when looping forever.
        if (r.loops < 0 && !r.seqFresh) {
            if (!RewindItems(r)) return false;
            r.seqFresh = true;
            ++r.seqLoop;
        }
        if (!DriveItems(r, 0, 0, r.seqFresh, callbacks)) return false;
        r.seqFresh = false;
        const bool done = r.loops >= 0;
        r.completedLoops = done ? r.loops : int(std::min<int64_t>(r.seqLoop, INT_MAX));
        return Conclude(r, done, callbacks, s);
    }

    const double e = std::max(0.0, position - r.delay);
    int64_t kNew;
    double localNew;
    bool done = false;
    if (r.loops >= 0 && e >= span * r.loops - kEndEpsilon) {
        done = true;
        kNew = r.loops - 1;
        localNew = span;
    } else {
        const double n = e / span;
        kNew = int64_t(std::floor(n));
        localNew = std::clamp((n - double(kNew)) * span, 0.0, span);
    }
    if (kNew - r.seqLoop > kMaxLoopPasses) {
        // Keep the direction of the loop we land in for yoyo timelines.
        int64_t skipTo = kNew - 1;
        if (r.loopType == LoopType::Yoyo && ((skipTo - r.seqLoop) & 1)) --skipTo;
        r.seqLoop = skipTo;
    }
    for (;;) {
        const bool last = r.seqLoop >= kNew;
        const double target = last ? localNew : span;
        const bool back = r.loopType == LoopType::Yoyo && (r.seqLoop & 1);
        const double timeline = back ? span - target : target;
        if (!DriveItems(r, r.seqLocal, timeline, r.seqFresh, callbacks)) return false;
        r.seqLocal = timeline;
        r.seqFresh = false;
        if (last) break;
        ++r.seqLoop;
        if (r.loopType == LoopType::Yoyo) {
            r.seqFresh = !(r.seqLoop & 1);
        } else {
            if (!RewindItems(r)) return false;
            r.seqLocal = 0;
            r.seqFresh = true;
        }
    }
    r.completedLoops = done ? r.loops : int(std::min<int64_t>(r.seqLoop, INT_MAX));
    return Conclude(r, done, callbacks, s);
}

}  // namespace

bool IsTargetAlive(const TweenRecord& r) { return !r.alive || r.alive(r.target); }

void CaptureFrom(TweenRecord& r) {
    const Vec4 current = r.getter();
    r.end = current;
    r.start = r.relative ? Offset(r.kind, current, r.given) : r.given;
    Orient(r);
    r.captured = true;
    r.from = true;
    r.setter(r.start);
}

double NestedSpan(const TweenRecord& r) {
    const double loop = r.isSequence ? r.span : double(r.duration);
    return double(r.delay) + loop * std::max(r.loops, 1);
}

TweenRecord& TopOf(TweenRecord& r) {
    TweenRecord* top = &r;
    while (top->parent != kNoIndex) top = &TweenPool::Get().At(top->parent);
    return *top;
}

bool SeekAny(TweenRecord& r, double position, bool callbacks) {
    if (!r.isSequence) return SeekTween(r, position, callbacks);
    if (position < r.position) {
        // Sequences only run forward: replay quietly from the start.
        RewindSequence(r);
        return SeekSequence(r, position, false);
    }
    return SeekSequence(r, position, callbacks);
}

bool Finish(TweenRecord& r) {
    if (r.complete) return true;
    const Stamp s = StampOf(r);
    if (r.loops >= 0) {
        const double loop = r.isSequence ? r.span : double(r.duration);
        const double end = double(r.delay) + std::max(0.0, loop) * r.loops;
        return SeekAny(r, std::max(end, r.position), true);
    }
    // Looping forever: land on the end of the loop running now.
    r.started = true;
    if (r.isSequence) {
        const bool back = r.loopType == LoopType::Yoyo && (r.seqLoop & 1);
        const double timeline = back ? 0.0 : r.span;
        if (!DriveItems(r, r.seqLocal, timeline, r.seqFresh, true)) return false;
        r.seqLocal = timeline;
        r.seqFresh = false;
    } else if (r.kind != ValueKind::None) {
        if (!r.captured) {
            Capture(r);
            if (!Same(r, s)) return false;
        }
        const double e = std::max(0.0, r.position - r.delay);
        const int64_t k = r.duration > 0 ? int64_t(std::floor(e / r.duration)) : 0;
        const bool back = r.loopType == LoopType::Yoyo && (k & 1);
        r.setter(ValueAt(r, k, back ? 0.0f : 1.0f));
        if (!Same(r, s)) return false;
    }
    return Conclude(r, true, true, s);
}

void Rewind(TweenRecord& r, bool includeDelay) {
    if (r.isSequence) {
        RewindSequence(r);
    } else {
        if (r.started && r.captured) SeekTween(r, 0, false);
        r.complete = false;
        r.completedLoops = 0;
        r.started = false;
    }
    r.position = includeDelay ? 0.0 : double(r.delay);
    ++r.epoch;
}

void KillRecord(uint32_t index, bool complete) {
    TweenPool& pool = TweenPool::Get();
    TweenRecord& r = pool.At(index);
    if (r.state != RecordState::Active) return;
    if (complete && !r.complete && IsTargetAlive(r)) {
        const uint32_t generation = r.generation;
        Finish(r);
        if (r.state != RecordState::Active || r.generation != generation) return;
    }
    pool.MarkKilled(index);
}

}  // namespace engine::tween_detail
