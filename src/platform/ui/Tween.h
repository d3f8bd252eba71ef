#pragma once
#include "platform/core/Delegate.h"
#include "platform/ui/Easing.h"

#include <cstdint>

namespace engine {

class Tweener;

// Which clock a tween runs on: scaled game time (stops at time scale 0) or real time.
enum class TweenClock { Scaled, Real };

// A handle to a running tween, for setting it up and stopping it. It reads as inactive
// once the tween has finished, been killed or lost its target; its setters then do
// nothing. Keep it no longer than the world that made it.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Waits this many seconds (of the tween's clock) before starting; the start value is
    // taken when it starts.
    Tween& SetDelay(float seconds);
    Tween& SetClock(TweenClock clock);
    // Runs once when the tween reaches its end (or is killed with complete), not when its
    // target was destroyed.
    template <class T, class M>
    Tween& OnComplete(T* owner, M&& callback)
    {
        return SetCompletion(Delegate<void()>::Bind(owner, static_cast<M&&>(callback)));
    }
    // Stops the tween where it is, or with 'complete' jumps to its end and completes it.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    friend class Tweener;
    Tween(Tweener* tweener, int slot, uint32_t serial) : tweener_(tweener), slot_(slot), serial_(serial) {}
    Tween& SetCompletion(const Delegate<void()>& callback);

    Tweener* tweener_ = nullptr;
    int slot_ = -1;
    uint32_t serial_ = 0;
};

} // namespace engine
