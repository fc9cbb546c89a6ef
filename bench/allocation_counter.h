#pragma once
// Counts the program's heap allocations, so a benchmark can report how many
// a measured operation makes.

#include <cstddef>

namespace k52::bench {

struct AllocationCount {
  std::size_t calls = 0;
  std::size_t bytes = 0;
};

AllocationCount AllocationsSoFar();

}  // namespace k52::bench
