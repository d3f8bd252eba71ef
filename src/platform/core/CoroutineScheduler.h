#pragma once
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

#include <vector>

namespace engine {

struct Time;

// Runs the timed routines of one world. Each routine belongs to a component and stops when
// that component's object is deactivated or destroyed. Cost: one pass over the waiting
// routines per resume point (after Update, after each physics step, at the end of frame).
class CoroutineScheduler {
public:
    explicit CoroutineScheduler(const Time& time);
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Runs the routine to its first wait, then keeps it until it ends.
    CoroutineHandle Start(Component& owner, Coroutine&& routine);
    void Stop(CoroutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(uint64_t serial) const;
    int RunningCount() const;

    // Resume points of a frame.
    void ResumeAfterUpdate();
    void ResumeAfterFixedStep();
    void ResumeAtEndOfFrame();

    static CoroutineScheduler* Current();
    static void SetCurrent(CoroutineScheduler* scheduler);

private:
    struct Routine {
        Coroutine::Handle handle;
        ObjectId owner;
        uint64_t serial = 0;
        int waitFrame = 0;
        double waitUntil = 0.0;
        bool resuming = false;
        bool stopRequested = false;
    };

    void Resume(size_t index);
    void Arm(Routine& routine);
    bool IsReady(const Routine& routine, WaitKind point) const;
    void ResumeWhere(WaitKind point);
    void Finish(Routine& routine);
    void Compact();

    const Time& time_;
    std::vector<Routine> routines_;
    uint64_t nextSerial_ = 1;
    int walking_ = 0;
    bool hasFinished_ = false;
};

} // namespace engine
