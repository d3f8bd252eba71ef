#pragma once
#include <cstdint>

// Counts every operator new in the benchmark binary and every block Bullet's allocator takes
// from the heap, so a benchmark can report heap allocations per frame.
namespace bench {
uint64_t AllocationCount();
}
