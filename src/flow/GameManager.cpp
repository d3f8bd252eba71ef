#include "flow/GameManager.h"

#include "core/ObjectPooler.h"
#include "platform/core/Log.h"
#include "time/TimeManager.h"

namespace slowfire {

void GameManager::Awake()
{
    if (ClaimInstance())
        TakeRole(*this);
}

ObjectPooler* GameManager::WorldItemPool() const
{
    return worldItemPool.Get();
}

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
