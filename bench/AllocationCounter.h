#pragma once
#include <cstdint>

// Counts every operator new in the benchmark binary, so a benchmark can report heap
// allocations per frame.
namespace bench {
uint64_t AllocationCount();
}
