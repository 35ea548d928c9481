// Heap allocations of a benchmark's measured frames, reported the same way
// by every frame benchmark: the counter "allocs/frame" (a steady frame of
// the game makes none). The frames are watched, so `break
// AllocationWatched` in a debugger stops where one still allocates.
#pragma once
#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"

class FrameAllocations {
public:
    // Runs one measured frame and counts what it allocates.
    template <class Frame>
    void Measure(Frame&& frame) {
        const long before = HeapAllocations();
        WatchAllocations(true);
        frame();
        WatchAllocations(false);
        allocs_ += HeapAllocations() - before;
        ++frames_;
    }

    double PerFrame() const { return frames_ ? double(allocs_) / double(frames_) : 0.0; }
    long Frames() const { return frames_; }

    void Report(benchmark::State& state) const { state.counters["allocs/frame"] = PerFrame(); }

private:
    long allocs_ = 0;
    long frames_ = 0;
};
