#include "platform/physics/PhysicsAllocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace engine {

namespace {

std::atomic<uint64_t> allocations{0};

// Bullet's default is malloc and free too, so blocks from before counting was on free alike.
void* CountedAllocate(size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void Free(void* block) { std::free(block); }

} // namespace

void CountPhysicsAllocations() { btAlignedAllocSetCustom(CountedAllocate, Free); }

uint64_t PhysicsAllocationCount() { return allocations.load(std::memory_order_relaxed); }

} // namespace engine
