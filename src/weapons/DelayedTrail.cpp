#include "weapons/DelayedTrail.h"

#include "platform/render/Trail.h"

namespace slowfire {

void DelayedTrail::OnEnable()
{
    trail = GetComponent<engine::Trail>();
    if (engine::Trail* t = trail.Get()) {
        t->Clear();
        t->emitting = false;
    }
    // Back in play again before the last delay ran out: that one no longer counts.
    CancelInvoke(&DelayedTrail::ActivateTrail);
    Invoke(&DelayedTrail::ActivateTrail, delay);
}

void DelayedTrail::ActivateTrail()
{
    if (engine::Trail* t = trail.Get())
        t->emitting = true;
}

} // namespace slowfire
