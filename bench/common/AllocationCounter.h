// Counts every heap allocation of a benchmark process, so a benchmark can
// report allocations per steady frame (the game's frames should make none).
// Linking this library replaces the global operator new and delete.
#pragma once

// Allocations made so far by this process.
long HeapAllocations();

// While watched (a benchmark watches its measured frame), every allocation
// also calls AllocationWatched, so `break AllocationWatched` in a debugger
// shows where a steady frame still allocates.
void WatchAllocations(bool on);
void AllocationWatched();
