/*
 * Turns the player's entry into one call on the game controller, chosen by the zone's flags:
 * hubPortal wins over tutorial, and with neither set the level changes.
 */
#include "levels/EndZone.h"

#include "core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace slowfire {

void EndZone::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject().CompareTag(kPlayerTag) || changingLevel)
        return;
    // Set before the controller is called and not cleared here, so a second entry while the change
    // is under way is ignored.
    changingLevel = true;
    GameController* game = GameController::Current();
    if (!game)
        return;
    if (hubPortal)
        game->GenerateFirstLevel();
    else if (tutorial)
        game->DestroyTutorialLevel();
    else
        game->ChangeLevel();
}

void EndZone::OnActivateTrigger()
{
    engine::Collider* trigger = col.Get();
    if (!trigger)
        return;
    trigger->isTrigger = true;
    // A collider already in the world keeps its old flags until it is rebuilt.
    if (trigger->enabled())
        trigger->ApplyShapeChange();
    else
        trigger->SetEnabled(true);
}

} // namespace slowfire
