// Internal to engine/tween: the pooled tween records and their slot lists.
// Records live in fixed chunks so their addresses survive pool growth while a
// callback runs. Freeing is always deferred to the end of an update, so a
// killed record (and the callable that killed it) is never destroyed mid-call.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine::tween_detail {

constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

enum class RecordState : uint8_t { Free, Active, Killed };

struct SeqItem {
    double at = 0;                 // start on the sequence's timeline
    uint32_t child = kNoIndex;     // nested tween, or kNoIndex for a callback
    uint32_t childGeneration = 0;
    TweenCallback callback;
};

struct TweenRecord {
    uint32_t generation = 1;
    uint32_t epoch = 0;  // bumped by restarts and jumps: running updates stop
    RecordState state = RecordState::Free;
    ValueKind kind = ValueKind::None;
    bool isSequence = false;
    uint32_t parent = kNoIndex;  // owning sequence while nested

    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1 forever
    float duration = 0;
    float delay = 0;
    float timeScale = 1;
    bool relative = false;
    bool from = false;
    bool captured = false;  // start and end values known
    bool started = false;   // delay passed
    bool autoKill = true;
    bool paused = false;
    bool complete = false;
    int completedLoops = 0;
    double position = 0;  // own seconds, delay included

    Vec4 start{0};
    Vec4 end{0};
    Vec4 given{0};  // the end value as passed in

    TweenTargetId target = 0;
    TweenTargetAlive alive = nullptr;

    TweenGetter getter;
    TweenSetter setter;
    TweenCallback onComplete;
    TweenCallback onUpdate;

    // Sequences only.
    std::vector<SeqItem> items;  // sorted by `at`, insertion order on ties
    double span = 0;             // one loop of the timeline
    double lastAt = 0;           // where Join puts the next item
    int64_t seqLoop = 0;         // loop being driven
    double seqLocal = 0;         // timeline time last driven to
    bool seqFresh = true;        // next pass includes items at its start time
    bool driving = false;        // items may not change while driven
};

class TweenPool {
public:
    static constexpr uint32_t kChunk = 256;

    static TweenPool& Get();

    TweenRecord& At(uint32_t index) { return m_chunks[index / kChunk][index % kChunk]; }
    uint32_t Count() const { return m_count; }
    // Active record named by a handle, or null.
    TweenRecord* Resolve(uint32_t index, uint32_t generation);
    // Takes a slot and lists it for updates; fields are reset.
    uint32_t Allocate();
    // Stale from now on; sequences take their items with them. Freed later.
    void MarkKilled(uint32_t index);
    void Reserve(size_t records);
    // Drops killed slots from the update list, then frees them.
    void Sweep();
    void ClearAll();

    std::vector<uint32_t>& ActiveList() { return m_active; }
    bool updating = false;

private:
    void ResetRecord(TweenRecord& r);

    std::vector<std::unique_ptr<TweenRecord[]>> m_chunks;
    uint32_t m_count = 0;  // slots ever handed out
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_active;  // top-level and not yet compacted
    std::vector<uint32_t> m_pendingFree;
    std::vector<uint32_t> m_freeing;
};

// Timeline work on records (TweenRunner.cpp). Every function that may run a
// callback returns false when the record was killed or restarted meanwhile.
bool IsTargetAlive(const TweenRecord& r);
// Turns a value tween around: the current value becomes the end, the given
// one (or current plus given, when relative) the start, applied at once.
void CaptureFrom(TweenRecord& r);
bool SeekAny(TweenRecord& r, double position, bool callbacks);
// Jumps to the end (of the current loop when looping forever) and fires the
// completion once.
bool Finish(TweenRecord& r);
void Rewind(TweenRecord& r, bool includeDelay);
void KillRecord(uint32_t index, bool complete);
// Seconds a record takes inside a sequence: delay plus every loop.
double NestedSpan(const TweenRecord& r);
// The top sequence a nested record belongs to (itself when top-level).
TweenRecord& TopOf(TweenRecord& r);

}  // namespace engine::tween_detail
