/*
 * Runs coroutines for components against the game's clock. Start resumes a routine at once, up to
 * its first co_await, which leaves a WaitRequest in the promise; Arm works out any deadline, and
 * the passes after Update, after a fixed step and at the end of the frame resume the routines that
 * are due. A finished routine first loses its handle, and Compact erases its entry later, when
 * nothing is walking the list and no routine is being resumed. Frames come from a pool shared by
 * the whole process.
 */
#include "platform/core/CoroutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

namespace engine {

namespace {

// Coroutine frames are recycled through per-size free lists, and new ones are cut from a
// slab taken at the first routine (the game's load): more routines running at once than
// ever before, as a fight grows, cost no heap allocation either.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kBuckets = 64; // frames up to 4 KiB are pooled
    static constexpr std::size_t kSlabBytes = 512 * 1024; // some 2,000 routines of a fight

    void* Allocate(std::size_t size)
    {
        const std::size_t bucket = BucketOf(size);
        if (bucket >= kBuckets)
            return ::operator new(size);
        if (FreeNode* node = free_[bucket]) {
            free_[bucket] = node->next;
            return node;
        }
        // Cuts the bucket's full size, not the requested one, so that any later frame of this
        // bucket fits: 100 bytes take 128.
        return Cut((bucket + 1) * kGranule);
    }

    void Release(void* pointer, std::size_t size)
    {
        // The size must be the one given to Allocate, as it alone tells which list the frame
        // belongs to, or that it came from the heap.
        const std::size_t bucket = BucketOf(size);
        if (bucket >= kBuckets) {
            ::operator delete(pointer);
            return;
        }
        // The link is written into the dead frame itself, so the free lists need no storage of
        // their own.
        auto* node = static_cast<FreeNode*>(pointer);
        node->next = free_[bucket];
        free_[bucket] = node;
    }

private:
    struct FreeNode {
        FreeNode* next;
    };
    // Slabs are chained through their first granule and live as long as the process.
    struct Slab {
        Slab* previous;
    };
    // Rounds up to whole granules, counted from 0: 64 bytes give bucket 0, 65 give 1, 4096 give
    // 63, and 4097 give 64, which is past the pool.
    static std::size_t BucketOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

    void* Cut(std::size_t bytes)
    {
        if (slabLeft_ < bytes) {
            auto* slab = static_cast<Slab*>(::operator new(kSlabBytes));
            slab->previous = slab_;
            slab_ = slab;
            // Skipping a whole granule, not just the link, keeps the frames at multiples of 64
            // bytes from the slab's start and so aligned as operator new's memory is.
            next_ = reinterpret_cast<unsigned char*>(slab) + kGranule;
            slabLeft_ = kSlabBytes - kGranule;
        }
        void* frame = next_;
        next_ += bytes;
        slabLeft_ -= bytes;
        return frame;
    }

    std::array<FreeNode*, kBuckets> free_{};
    Slab* slab_ = nullptr;
    unsigned char* next_ = nullptr;
    std::size_t slabLeft_ = 0;
};

// Nothing here locks, so routines have to be created and destroyed on one thread.
FramePool& Frames()
{
    static FramePool pool;
    return pool;
}

CoroutineScheduler*& CurrentScheduler()
{
    static CoroutineScheduler* current = nullptr;
    return current;
}

// Sums of float frame times drift; a wait that is due within this margin counts as due.
constexpr double kTimeEpsilon = 1e-6;

} // namespace

void* Coroutine::promise_type::operator new(std::size_t size) { return Frames().Allocate(size); }
void Coroutine::promise_type::operator delete(void* pointer, std::size_t size) { Frames().Release(pointer, size); }

std::suspend_always Coroutine::promise_type::await_transform(Coroutine&& child)
{
    CoroutineScheduler* scheduler = CoroutineScheduler::Current();
    // The child runs to its first wait inside this call. Even if it ends there, the parent goes on
    // in a later frame at the earliest.
    const CoroutineHandle started = scheduler && owner ? scheduler->Start(*owner, std::move(child)) : CoroutineHandle{};
    WaitRequest request{WaitKind::Routine};
    request.routine = started.serial();
    return Request(request);
}

bool CoroutineHandle::IsRunning() const
{
    const CoroutineScheduler* scheduler = CoroutineScheduler::Current();
    return scheduler && serial_ != 0 && scheduler->IsRunning(serial_);
}

CoroutineScheduler* CoroutineScheduler::Current() { return CurrentScheduler(); }
void CoroutineScheduler::SetCurrent(CoroutineScheduler* scheduler) { CurrentScheduler() = scheduler; }

// Room for the routines of a heavy fight, so their list never grows in play.
constexpr size_t kReservedRoutines = 2048;

CoroutineScheduler::CoroutineScheduler(const Time& time) : time_(time) { routines_.reserve(kReservedRoutines); }

CoroutineScheduler::~CoroutineScheduler()
{
    for (Routine& routine : routines_)
        if (routine.handle)
            routine.handle.destroy();
}

CoroutineHandle CoroutineScheduler::Start(Component& owner, Coroutine&& routine)
{
    Coroutine::Handle handle = routine.Release();
    if (!handle)
        return {};
    // Set before the first resume, because awaiting a nested routine reads the owner.
    handle.promise().owner = &owner;
    const uint64_t serial = nextSerial_++;
    routines_.push_back({handle, owner.id(), serial});
    Resume(routines_.size() - 1);
    return CoroutineHandle(serial);
}

void CoroutineScheduler::Resume(size_t index)
{
    // While this is set, Finish only notes a stop request, so a routine can stop itself without
    // its running frame being destroyed; the request is honoured below, once it suspends.
    routines_[index].resuming = true;
    Coroutine::Handle handle = routines_[index].handle;
    handle.promise().wait = {};
    handle.resume();
    Routine& routine = routines_[index]; // the list may have grown during the resume
    routine.resuming = false;
    if (handle.done() || routine.stopRequested)
        Finish(routine);
    else
        Arm(routine);
}

void CoroutineScheduler::Arm(Routine& routine)
{
    WaitRequest& wait = routine.handle.promise().wait;
    // Keeps a wait from ending in the frame it began: WaitForSeconds of 0 armed in frame 10 ends
    // in frame 11 at the earliest.
    routine.waitFrame = time_.frameCount;
    switch (wait.kind) {
    case WaitKind::ScaledTime:
        routine.waitUntil = time_.time + wait.seconds;
        break;
    case WaitKind::RealTime:
        routine.waitUntil = time_.unscaledTime + wait.seconds;
        break;
    // A suspension that left no request counts as a wait for the next frame.
    case WaitKind::None:
        wait.kind = WaitKind::NextFrame;
        break;
    default:
        break;
    }
}

bool CoroutineScheduler::IsReady(const Routine& routine, WaitKind point) const
{
    if (!routine.handle || routine.resuming)
        return false;
    const WaitRequest& wait = routine.handle.promise().wait;
    // These passes skip the frame check below, so a routine waiting for fixed steps can be resumed
    // by several steps of one frame.
    if (point != WaitKind::NextFrame)
        return wait.kind == point;
    if (time_.frameCount <= routine.waitFrame)
        return false;
    switch (wait.kind) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::ScaledTime:
        return time_.time + kTimeEpsilon >= routine.waitUntil;
    case WaitKind::RealTime:
        return time_.unscaledTime + kTimeEpsilon >= routine.waitUntil;
    case WaitKind::Condition:
        // WaitUntil expects true and WaitWhile false. A condition written in the co_await
        // expression lives in the suspended frame, so the pointer holds until the resume.
        return wait.condition(wait.context) == wait.expected;
    case WaitKind::Routine:
        return !IsRunning(wait.routine);
    default:
        return false;
    }
}

void CoroutineScheduler::ResumeWhere(WaitKind point)
{
    ++walking_;
    // Routines started during the pass have already run to their first wait in Start, and are left
    // for a later pass.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Routine& routine = routines_[i];
        if (!routine.handle)
            continue;
        // The owner is looked up by id because it may be gone; its routine is then ended without
        // running again.
        if (!Object::Resolve(routine.owner)) {
            Finish(routine);
            continue;
        }
        if (IsReady(routine, point))
            Resume(i);
    }
    --walking_;
    Compact();
}

void CoroutineScheduler::ResumeAfterUpdate() { ResumeWhere(WaitKind::NextFrame); }
void CoroutineScheduler::ResumeAfterFixedStep() { ResumeWhere(WaitKind::FixedUpdate); }
void CoroutineScheduler::ResumeAtEndOfFrame() { ResumeWhere(WaitKind::EndOfFrame); }

void CoroutineScheduler::Finish(Routine& routine)
{
    if (!routine.handle)
        return;
    if (routine.resuming) {
        routine.stopRequested = true;
        return;
    }
    Coroutine::Handle handle = routine.handle;
    // Cleared before the frame is destroyed, since that runs the destructors of the routine's
    // locals, and code they call must see it as ended.
    routine.handle = {};
    hasFinished_ = true;
    handle.destroy();
    // This may erase the entry, so outside a walk callers must not use their reference or iterator
    // after Finish.
    Compact();
}

void CoroutineScheduler::Stop(CoroutineHandle handle)
{
    for (Routine& routine : routines_) {
        if (routine.serial == handle.serial()) {
            Finish(routine);
            return;
        }
    }
}

void CoroutineScheduler::StopAll(const Component& owner)
{
    // Holds back Compact, which would otherwise shift entries under the index at each Finish.
    ++walking_;
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].owner == owner.id())
            Finish(routines_[i]);
    --walking_;
    Compact();
}

bool CoroutineScheduler::IsRunning(uint64_t serial) const
{
    // A routine asked to stop counts as ended even while its frame still runs, so one that waits
    // for it can go on.
    for (const Routine& routine : routines_)
        if (routine.serial == serial)
            return routine.handle && !routine.stopRequested;
    return false;
}

int CoroutineScheduler::RunningCount() const
{
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [](const Routine& r) { return r.handle && !r.stopRequested; }));
}

void CoroutineScheduler::Compact()
{
    // Returning early leaves hasFinished_ set, so a later call still erases the ended entries.
    if (walking_ > 0 || !hasFinished_)
        return;
    // A routine that is resuming right now keeps its place: its frame is still running.
    for (const Routine& routine : routines_)
        if (routine.resuming)
            return;
    std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
    hasFinished_ = false;
}

} // namespace engine
