/*
 * Replaces the global operator new and delete so that each request for heap memory made through
 * them adds one to a shared counter, which AllocationCount sums with the physics side's own count.
 * Frees are not recorded, so the counter does not go down, and a caller subtracts two readings to
 * get the allocations between them.
 */
#include "AllocationCounter.h"

#include "platform/physics/PhysicsAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Initialised at compile time, so allocations made while other files' globals are being
// constructed are counted too.
std::atomic<uint64_t> allocations{0};
}

uint64_t bench::AllocationCount()
{
    return allocations.load(std::memory_order_relaxed) + engine::PhysicsAllocationCount();
}

namespace {

void* CountedAlloc(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would take for failure, so an empty request
    // gets one byte.
    return std::malloc(size ? size : 1);
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t alignment)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, as aligned_alloc asks, and leaves no empty
    // request: with alignment 16, 40 bytes become 48, 32 become 48 and 0 becomes 16.
    return std::aligned_alloc(align, (size + align) / align * align);
}

} // namespace

// Every form is replaced, the no-throw ones too (std::stable_sort takes its buffer through
// them), so each block this file frees came from it.
void* operator new(std::size_t size)
{
    if (void* p = CountedAlloc(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* p = CountedAlignedAlloc(size, alignment))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return CountedAlignedAlloc(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return CountedAlignedAlloc(size, alignment);
}
// free takes blocks from malloc and aligned_alloc alike, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
