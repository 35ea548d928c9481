#include "bench/common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// GCC cannot see that the replacements below pair malloc with free, so its
// mismatch warning is a false alarm.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> g_allocs{0};
}  // namespace

namespace {
bool g_watching = false;
}  // namespace

void WatchAllocations(bool on) { g_watching = on; }
[[gnu::noinline]] void AllocationWatched() { asm volatile(""); }

long HeapAllocations() { return g_allocs.load(std::memory_order_relaxed); }

namespace {
void* Counted(std::size_t n) noexcept {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (g_watching) AllocationWatched();
    return std::malloc(n ? n : 1);
}
}  // namespace

// Every plain form is replaced, so whatever a form takes, its matching
// delete gives back the same way (the library's scratch buffers use the
// nothrow form, arrays the [] forms).
void* operator new(std::size_t n) {
    if (void* p = Counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
