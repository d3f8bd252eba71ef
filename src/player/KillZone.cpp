#include "player/KillZone.h"

#include "core/ObjectPooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerHealth.h"

#include <algorithm>

namespace slowfire {

namespace {

// The object a pool handed out, when 'object' is one or lies under one.
engine::GameObject* PooledObjectOf(engine::GameObject& object)
{
    for (engine::Transform* t = &object.transform(); t && t->parent(); t = t->parent())
        if (t->parent()->gameObject().GetComponent<ObjectPooler>())
            return &t->gameObject();
    return nullptr;
}

// The whole thing that fell: the body a collider moves with, else the collider's object.
engine::GameObject& FallenObject(engine::Collider& collider)
{
    engine::Rigidbody* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

} // namespace

void KillZone::OnTriggerEnter(engine::Collider& other)
{
    if (HealthObject* health = other.GetComponentInParent<HealthObject>()) {
        if (auto* player = dynamic_cast<PlayerHealth*>(health))
            player->EnterKillZone();
        else if (!health->isDead)
            health->TakeDamage(std::max(health->currentHealth, 0.0f), 0.0f, engine::Vector3::zero());
        return;
    }
    if (other.gameObject().tag() == playerTag)
        return;
    engine::GameObject& fallen = FallenObject(other);
    if (engine::GameObject* pooled = PooledObjectOf(fallen))
        pooled->SetActive(false);
    else
        world().Destroy(&fallen);
}

} // namespace slowfire
