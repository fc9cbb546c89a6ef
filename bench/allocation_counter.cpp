/*
 * Replaces the global operator new so that each call adds to two atomic totals, which
 * AllocationsSoFar reads; deleting subtracts nothing.
 */
#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_calls{0};
std::atomic<std::size_t> g_bytes{0};
}  // namespace

namespace k52::bench {
AllocationCount AllocationsSoFar() { return {g_calls.load(), g_bytes.load()}; }
}  // namespace k52::bench

void* operator new(std::size_t size) {
  g_calls.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(size, std::memory_order_relaxed);
  // A request for zero bytes must still yield a non-null pointer.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
