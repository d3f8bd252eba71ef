/*
 * Passes the "Spawn" event of an Animator on the same object to the linked DataPoint. Start
 * registers the handler and OnDestroy removes it, so the Animator keeps no callback into a
 * destroyed component.
 */
#include "progression/DataPointEventHandler.h"

#include "platform/animation/Animator.h"
#include "progression/DataPoint.h"

namespace slowfire {

void DataPointEventHandler::Start()
{
    if (engine::Animator* clips = GetComponent<engine::Animator>())
        clips->AddEventHandler("Spawn", this, &DataPointEventHandler::Spawn);
}

void DataPointEventHandler::OnDestroy()
{
    if (engine::Animator* clips = GetComponent<engine::Animator>())
        clips->RemoveEventHandlers(this);
}

void DataPointEventHandler::Spawn()
{
    if (DataPoint* terminal = dataPoint.Get())
        terminal->SpawnObject();
}

} // namespace slowfire
