#include "platform/physics/PhysicsAllocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {

namespace {

constexpr size_t kGrain = 16;
constexpr size_t kSizeClasses = 64; // blocks of up to 1 KB (bodies and collision objects) are kept
constexpr size_t kSlabBytes = 64 * 1024;

std::atomic<uint64_t> heapAllocations{0};

void* FromHeap(size_t size)
{
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

// Small blocks carved from slabs, one size class per slab, and kept on a free list per class
// once freed. A block is known as ours by the slab it lies in, so blocks Bullet allocated
// before the allocator was in place go back to the heap as they came.
class BlockPool {
public:
    void* Allocate(size_t size)
    {
        if (size == 0 || size > kGrain * kSizeClasses)
            return FromHeap(size);
        const size_t sizeClass = (size - 1) / kGrain;
        std::lock_guard lock(mutex_);
        if (FreeBlock* block = free_[sizeClass]) {
            free_[sizeClass] = block->next;
            return block;
        }
        return Carve(sizeClass);
    }

    void Free(void* block)
    {
        std::lock_guard lock(mutex_);
        if (const Slab* slab = SlabOf(block)) {
            auto* freed = static_cast<FreeBlock*>(block);
            freed->next = free_[slab->sizeClass];
            free_[slab->sizeClass] = freed;
            return;
        }
        std::free(block);
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Slab {
        char* begin;
        char* end;
        size_t sizeClass;
    };

    static size_t BlockBytes(size_t sizeClass) { return (sizeClass + 1) * kGrain; }

    void* Carve(size_t sizeClass)
    {
        const size_t bytes = BlockBytes(sizeClass);
        if (!cursor_[sizeClass] || cursor_[sizeClass] + bytes > limit_[sizeClass]) {
            auto* begin = static_cast<char*>(FromHeap(kSlabBytes));
            if (!begin)
                return nullptr;
            slabs_.push_back({begin, begin + kSlabBytes, sizeClass});
            cursor_[sizeClass] = begin;
            limit_[sizeClass] = begin + kSlabBytes;
        }
        void* block = cursor_[sizeClass];
        cursor_[sizeClass] += bytes;
        return block;
    }

    const Slab* SlabOf(const void* block) const
    {
        const auto* bytes = static_cast<const char*>(block);
        for (const Slab& slab : slabs_)
            if (bytes >= slab.begin && bytes < slab.end)
                return &slab;
        return nullptr;
    }

    std::mutex mutex_;
    std::array<FreeBlock*, kSizeClasses> free_{};
    std::array<char*, kSizeClasses> cursor_{}; // where the next block of each class is carved
    std::array<char*, kSizeClasses> limit_{};
    std::vector<Slab> slabs_;
};

BlockPool& Pool()
{
    static BlockPool* pool = new BlockPool; // outlives every static that Bullet frees at exit
    return *pool;
}

void* Allocate(size_t size) { return Pool().Allocate(size); }
void Free(void* block) { Pool().Free(block); }

} // namespace

void UsePhysicsAllocator() { btAlignedAllocSetCustom(Allocate, Free); }

uint64_t PhysicsAllocationCount() { return heapAllocations.load(std::memory_order_relaxed); }

} // namespace engine
