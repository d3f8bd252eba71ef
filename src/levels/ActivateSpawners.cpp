/*
 * Starts each live spawner in list order when a collider with the player's tag enters, then
 * disables the object's box collider so that walking in again does not fire them twice.
 */
#include "levels/ActivateSpawners.h"

#include "levels/EnemySpawner.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace slowfire {

void ActivateSpawners::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject().CompareTag(playerTag))
        return;
    for (const engine::Handle<EnemySpawner>& handle : enemySpawners)
        if (EnemySpawner* spawner = handle.Get())
            spawner->SpawnEnemy();
    if (auto* volume = GetComponent<engine::BoxCollider>())
        volume->SetEnabled(false);
}

} // namespace slowfire
