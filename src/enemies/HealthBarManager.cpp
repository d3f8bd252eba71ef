#include "enemies/HealthBarManager.h"

#include "core/ObjectPooler.h"
#include "enemies/EnemyHealth.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "ui/HealthBar.h"

namespace slowfire {

namespace {

constexpr int kBarList = 0;

} // namespace

void HealthBarManager::Awake()
{
    subs_.Add(EnemyHealth::OnRequestHealthBar, this, &HealthBarManager::GetHealthBar);
}

void HealthBarManager::OnDisable()
{
    subs_.RemoveAll();
}

// The pool lays its bars out at its own scale; on the screen they show at their own.
void HealthBarManager::Start()
{
    ObjectPooler* bars = pool.Get();
    if (!bars)
        return;
    for (engine::Transform* pooled : bars->transform().children())
        if (pooled->gameObject().GetComponent<HealthBar>())
            pooled->SetLocalScale(engine::Vector3::one());
}

// A pooled bar is free while inactive: a bar in use is never handed to a second enemy.
HealthBar* HealthBarManager::GetHealthBar(int)
{
    ObjectPooler* bars = pool.Get();
    engine::GameObject* free = bars ? bars->GetPooledObject(kBarList) : nullptr;
    return free ? free->GetComponent<HealthBar>() : nullptr;
}

} // namespace slowfire
