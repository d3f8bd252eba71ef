#include "core/DeactivateAfterTime.h"

#include "platform/core/GameObject.h"

namespace slowfire {

// A delayed call keeps its schedule while the object is off, so an earlier one goes first.
void DeactivateAfterTime::OnEnable()
{
    CancelInvoke(&DeactivateAfterTime::Deactivate);
    Invoke(&DeactivateAfterTime::Deactivate, duration);
}

void DeactivateAfterTime::Deactivate() { gameObject().SetActive(false); }

} // namespace slowfire
