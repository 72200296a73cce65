// Replaces the global operator new and delete. Kept in a file of its own so the
// compiler never sees a replaced new and the matching free in one place.

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
std::atomic<bool> watched{false};
}  // namespace

namespace bench_support {
long allocationCount() { return allocations.load(std::memory_order_relaxed); }
void watchAllocations(bool on) { watched.store(on, std::memory_order_relaxed); }
// Out of line and with a side effect the optimiser must keep, so a breakpoint holds.
[[gnu::noinline]] void allocationWatched() { asm volatile(""); }
}  // namespace bench_support

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (watched.load(std::memory_order_relaxed)) bench_support::allocationWatched();
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
