/*
 * Replaces the global operator new and the two plain operator delete forms so that every
 * allocation through them adds its usable size to a shared live-byte counter and raises a
 * high-water mark. Both counters are atomic, so allocations on any thread count. Scope resets the
 * mark to the current use, and peakAbove reports how far it rose since then. Memory taken with
 * malloc directly is not counted.
 */
#include "peak_heap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_current{0};
std::atomic<std::size_t> g_peak{0};

void noteAllocation(void *p) {
    if (!p) return;
    // fetch_add returns the old total, so the size is added again to get the new one. The usable
    // size can exceed the size requested.
    const std::size_t now = g_current.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    // On failure compare_exchange_weak reloads peak, so the loop ends once this total is stored or
    // another thread has stored a higher one.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

void noteRelease(void *p) {
    if (p) g_current.fetch_sub(malloc_usable_size(p));
}

}  // namespace

// Kept out of line: inlined into the library's containers, GCC takes the
// free() below for a mismatch with operator new (-Wmismatched-new-delete).
[[gnu::noinline]] void *operator new(std::size_t size) {
    // A request for zero bytes is served as one byte, so each call still returns a distinct
    // non-null pointer.
    void *p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    noteAllocation(p);
    return p;
}
[[gnu::noinline]] void operator delete(void *p) noexcept {
    noteRelease(p);
    std::free(p);
}
[[gnu::noinline]] void operator delete(void *p, std::size_t) noexcept {
    noteRelease(p);
    std::free(p);
}

namespace PeakHeap {

std::size_t current() { return g_current.load(); }

// Resets the shared mark, so only one Scope can be measured at a time; a second one started inside
// it discards its peak.
Scope::Scope() : m_start(g_current.load()) { g_peak = m_start; }

std::size_t Scope::peakAbove() const {
    const std::size_t peak = g_peak.load();
    // Returns 0 when the use never rose above the level at construction.
    return peak > m_start ? peak - m_start : 0;
}

}  // namespace PeakHeap
