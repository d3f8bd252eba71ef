/*
 * Passes set-up and stop calls from a tween handle on to its slot in the Tweener. The slot is
 * looked up again on every call by index and serial, so a handle whose slot now serves a later
 * tween changes nothing. Setters return the same handle even then, which keeps chained calls
 * valid.
 */
#include "platform/ui/Tween.h"

#include "platform/ui/Tweener.h"

namespace engine {

Tween& Tween::SetEase(Ease ease)
{
    if (Tweener::Slot* slot = tweener_ ? tweener_->Find(slot_, serial_) : nullptr)
        slot->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // A negative delay counts as none.
    if (Tweener::Slot* slot = tweener_ ? tweener_->Find(slot_, serial_) : nullptr)
        slot->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetClock(TweenClock clock)
{
    if (Tweener::Slot* slot = tweener_ ? tweener_->Find(slot_, serial_) : nullptr)
        slot->clock = clock;
    return *this;
}

Tween& Tween::SetCompletion(const Delegate<void()>& callback)
{
    if (Tweener::Slot* slot = tweener_ ? tweener_->Find(slot_, serial_) : nullptr)
        slot->onComplete = callback;
    return *this;
}

void Tween::Kill(bool complete)
{
    if (Tweener::Slot* slot = tweener_ ? tweener_->Find(slot_, serial_) : nullptr)
        tweener_->Finish(*slot, complete);
}

bool Tween::IsActive() const { return tweener_ && tweener_->Find(slot_, serial_); }

} // namespace engine
