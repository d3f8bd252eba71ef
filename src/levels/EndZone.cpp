#include "levels/EndZone.h"

#include "core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace slowfire {

void EndZone::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject().CompareTag(kPlayerTag) || changingLevel)
        return;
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
    if (engine::Collider* trigger = col.Get()) {
        trigger->isTrigger = true;
        trigger->SetEnabled(true);
    }
}

} // namespace slowfire
