/*
 * Ties registration with the event to the enabled state and answers each raise by invoking
 * Response.
 */
#include "core/GameEventListener.h"

#include "core/GameEvent.h"

namespace slowfire {

void GameEventListener::OnEnable()
{
    if (Event)
        Event->RegisterListener(this);
}

void GameEventListener::OnDisable()
{
    if (Event)
        Event->UnregisterListener(this);
}

void GameEventListener::OnEventRaised()
{
    Response.Invoke();
    // The OnDisable that follows later finds no entry left and does nothing.
    if (OneTime && Event)
        Event->UnregisterListener(this);
}

} // namespace slowfire
