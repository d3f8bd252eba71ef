/*
 * Schedules both steps at Start: with the default values the collider goes off at 0.5 seconds and
 * the object is destroyed at 1.
 */
#include "core/DestroyAfterTime.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace slowfire {

void DestroyAfterTime::Start()
{
    if (col)
        Invoke(&DestroyAfterTime::SinkIntoGround, time);
    world().Destroy(&gameObject(), time + timeToSink);
}

void DestroyAfterTime::SinkIntoGround()
{
    if (engine::Collider* collider = col.Get())
        collider->SetEnabled(false);
}

} // namespace slowfire
