// Handles to tweens and sequences living in the TweenManager's pool. A handle
// is a slot index plus a generation: once its tween is killed (or finished
// and auto-killed) the handle goes stale, answers "not active" and ignores
// every call, so holding one never dangles. Setters return the handle so
// calls chain: To(...).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).
#pragma once
#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"

namespace engine {

enum class LoopType : uint8_t {
    Restart,      // every loop runs start -> end
    Yoyo,         // odd loops run back, time-mirrored
    Incremental,  // every loop starts where the last ended
};

using TweenCallback = InplaceFunction<void(), 48>;

// Owner of a tween, e.g. a scene object's instance id. Tweens with an alive
// check are dropped (without completing) the first time it answers false,
// before their getter or setter can touch a dead object.
using TweenTargetId = uint64_t;
using TweenTargetAlive = bool (*)(TweenTargetId);

class Tween {
public:
    Tween() = default;

    // Not killed. A finished tween with auto-kill off stays active.
    bool IsActive() const;
    // Active, not paused and not finished (a delay still counts as playing).
    // A tween inside a sequence answers for its sequence.
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsSequence() const;
    // Time run so far, delay included, in the tween's own (scaled) seconds.
    float Elapsed() const;
    // One loop without the delay; with loops, all of them and the delay
    // (infinite loops give -1).
    float Duration(bool includeLoops = false) const;
    int CompletedLoops() const;
    float TimeScale() const;
    TweenTargetId Target() const;

    // Configuration. Changing loops, delay or duration of a tween that is
    // already inside a sequence does not move the sequence's other items.
    Tween SetEase(Ease ease) const;
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;  // -1: forever
    Tween SetDelay(float seconds) const;
    // The end value is an offset from the start value (a turn for rotations).
    Tween SetRelative(bool relative = true) const;
    // Runs from the given value to the current one: reads the current value
    // and applies the given one right away. Call SetRelative before it.
    Tween From() const;
    // Auto-kill on (the default) frees the tween when it finishes; off keeps
    // it for Restart.
    Tween SetAutoKill(bool autoKill) const;
    // Per-tween time scale on top of the game clock; 0 freezes it (delay and
    // all), negative is taken as 0.
    Tween SetTimeScale(float scale) const;
    Tween SetTarget(TweenTargetId target, TweenTargetAlive alive = nullptr) const;
    Tween OnComplete(TweenCallback callback) const;
    Tween OnUpdate(TweenCallback callback) const;

    // Control. Calls on a tween inside a sequence are ignored: its sequence
    // drives it.
    void Pause() const;
    void Play() const;
    // Back to the start value and playing again; callbacks fire anew.
    void Restart(bool includeDelay = true) const;
    // Jumps to the end value and fires the completion (once) if not yet
    // complete; then kills unless auto-kill is off.
    void Complete() const;
    // Frees the tween; with `complete`, first jumps to the end and fires the
    // completion if it has not fired yet. Safe inside any callback.
    void Kill(bool complete = false) const;

    uint32_t index() const { return m_index; }
    uint32_t generation() const { return m_generation; }
    bool operator==(const Tween& o) const {
        return m_index == o.m_index && m_generation == o.m_generation;
    }

protected:
    friend class TweenManager;
    Tween(uint32_t index, uint32_t generation) : m_index(index), m_generation(generation) {}

    uint32_t m_index = 0;
    uint32_t m_generation = 0;  // 0 never names a live tween
};

// A timeline of tweens, intervals and callbacks. Items are laid out when
// added: configure a tween before adding it; it is then driven only by the
// sequence and killed with it. Infinite loops inside a sequence run once.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything so far.
    Sequence Append(Tween tween) const;
    // Alongside the item appended last.
    Sequence Join(Tween tween) const;
    // At `time` seconds from the sequence start.
    Sequence Insert(float time, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence InsertCallback(float time, TweenCallback callback) const;

private:
    friend class TweenManager;
    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

}  // namespace engine
