#include "engine/tween/TweenPool.h"

#include <algorithm>

namespace engine::tween_detail {

TweenPool& TweenPool::Get() {
    // Never destroyed: owners held in statics kill their tweens at exit,
    // after a function-local pool would already be gone.
    static TweenPool* pool = new TweenPool();
    return *pool;
}

TweenRecord* TweenPool::Resolve(uint32_t index, uint32_t generation) {
    if (generation == 0 || index >= m_count) return nullptr;
    TweenRecord& r = At(index);
    if (r.generation != generation || r.state != RecordState::Active) return nullptr;
    return &r;
}

void TweenPool::ResetRecord(TweenRecord& r) {
    r.epoch = 0;
    r.kind = ValueKind::None;
    r.isSequence = false;
    r.parent = kNoIndex;
    r.ease = kDefaultEase;
    r.loopType = LoopType::Restart;
    r.loops = 1;
    r.duration = 0;
    r.delay = 0;
    r.timeScale = 1;
    r.relative = false;
    r.from = false;
    r.captured = false;
    r.started = false;
    r.autoKill = true;
    r.paused = false;
    r.complete = false;
    r.completedLoops = 0;
    r.position = 0;
    r.start = r.end = r.given = Vec4(0);
    r.target = 0;
    r.alive = nullptr;
    r.getter.reset();
    r.setter.reset();
    r.onComplete.reset();
    r.onUpdate.reset();
    r.items.clear();  // keeps capacity for the next sequence in this slot
    r.span = 0;
    r.lastAt = 0;
    r.seqLoop = 0;
    r.seqLocal = 0;
    r.seqFresh = true;
    r.driving = false;
}

uint32_t TweenPool::Allocate() {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        if (m_count == m_chunks.size() * kChunk) Reserve(m_count + kChunk);
        index = m_count++;
    }
    TweenRecord& r = At(index);
    ResetRecord(r);
    r.state = RecordState::Active;
    m_active.push_back(index);
    return index;
}

void TweenPool::MarkKilled(uint32_t index) {
    TweenRecord& r = At(index);
    if (r.state != RecordState::Active) return;
    r.state = RecordState::Killed;
    if (++r.generation == 0) r.generation = 1;
    m_pendingFree.push_back(index);
    if (r.isSequence) {
        for (const SeqItem& item : r.items)
            if (item.child != kNoIndex && Resolve(item.child, item.childGeneration))
                MarkKilled(item.child);
    }
}

// The index lists get room for every record there is, so they only grow
// along with the records (a frame that kills more tweens than ever before
// still does not allocate).
void TweenPool::Reserve(size_t records) {
    while (m_chunks.size() * kChunk < records)
        m_chunks.push_back(std::make_unique<TweenRecord[]>(kChunk));
    m_free.reserve(records);
    m_active.reserve(records);
    m_pendingFree.reserve(records);
    m_freeing.reserve(records);
}

void TweenPool::Sweep() {
    // Destroying captured state runs user destructors, which may create or
    // kill tweens: free from a private list, and compact again before each
    // round so no freed slot is still listed for updates.
    do {
        m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                                      [this](uint32_t i) {
                                          const TweenRecord& r = At(i);
                                          return r.state != RecordState::Active ||
                                                 r.parent != kNoIndex;
                                      }),
                       m_active.end());
        m_freeing.swap(m_pendingFree);
        for (uint32_t i : m_freeing) {
            TweenRecord& r = At(i);
            ResetRecord(r);
            r.state = RecordState::Free;
            m_free.push_back(i);
        }
        m_freeing.clear();
    } while (!m_pendingFree.empty());
}

void TweenPool::ClearAll() {
    m_active.clear();
    m_pendingFree.clear();
    m_free.clear();
    for (uint32_t i = m_count; i-- > 0;) {
        TweenRecord& r = At(i);
        if (r.state != RecordState::Free && ++r.generation == 0) r.generation = 1;
        ResetRecord(r);
        r.state = RecordState::Free;
        m_free.push_back(i);
    }
}

}  // namespace engine::tween_detail
