#pragma once
#include <cstdint>

namespace engine {

// Bullet allocates through its own allocator, not operator new. Once counting is on, each of
// its allocations is counted, so a benchmark can report them beside the others.
void CountPhysicsAllocations();
uint64_t PhysicsAllocationCount();

} // namespace engine
