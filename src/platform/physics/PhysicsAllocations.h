#pragma once
#include <cstdint>

namespace engine {

// Bullet allocates through its own hook, not operator new. The engine gives it an allocator
// that keeps the small blocks Bullet frees for its next allocations: its broadphase frees
// tree nodes and makes them again whenever a body comes to rest or moves off, so steady play
// would otherwise take from the heap every few seconds. PhysicsWorld puts it in place; it is
// safe to do so at any time, and more than once.
void UsePhysicsAllocator();

// Blocks the allocator took from the heap so far, so benchmarks can count them with the rest.
uint64_t PhysicsAllocationCount();

} // namespace engine
