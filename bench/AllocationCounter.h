#pragma once
#include <cstdint>

// Counts every operator new in the benchmark binary and every allocation Bullet makes through
// its own allocator, so a benchmark can report heap allocations per frame.
namespace bench {
uint64_t AllocationCount();
}
