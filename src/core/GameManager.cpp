/*
 * Forwards the bullet-stop pickup to the TimeManager, and logs an error instead when that handle
 * is empty.
 */
#include "core/GameManager.h"

#include "platform/core/Log.h"
#include "time/TimeManager.h"

namespace slowfire {

void GameManager::GetAbility()
{
    TimeManager* manager = timeManager.Get();
    if (!manager) {
        engine::Debug::LogError("GameManager: no TimeManager to give the ability to");
        return;
    }
    manager->AcquireAbility();
}

} // namespace slowfire
