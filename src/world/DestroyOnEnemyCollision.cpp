/*
 * Breaks the linked prop when a collider on an accepted layer enters, passing on the mover's
 * position and the configured force.
 */
#include "world/DestroyOnEnemyCollision.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "world/Destructible.h"

namespace slowfire {

void DestroyOnEnemyCollision::OnTriggerEnter(engine::Collider& other)
{
    if (!Breaks(other.gameObject().layer()))
        return;
    Destructible* prop = destructibleBehaviour.Get();
    if (!prop) {
        engine::Debug::LogWarning("DestroyOnEnemyCollision '" + gameObject().name() + "': no destructible set");
        return;
    }
    prop->DestroyObject(other.transform().position(), static_cast<float>(collisionForce));
}

bool DestroyOnEnemyCollision::Breaks(int layer) const
{
    // The flag switches only the two enemy layers; the player's layer breaks the prop even when it
    // is false.
    return layer == playerLayer || (destroyOnEnemyCollision && (layer == enemyLayer || layer == enemyHeadLayer));
}

} // namespace slowfire
