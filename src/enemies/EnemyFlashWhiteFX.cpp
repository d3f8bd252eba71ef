#include "enemies/EnemyFlashWhiteFX.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "time/LocationHitManager.h"

namespace slowfire {

// The body's own material is made at creation, not at the enemy's first frame in the fight.
void EnemyFlashWhiteFX::Awake()
{
    if (engine::Renderer* body = mesh.Get())
        defaultEmission = body->material().emissionColor;
}

void EnemyFlashWhiteFX::Start()
{
    started_ = true;
    Subscribe();
}

// Enabled again after its first frame, it listens again.
void EnemyFlashWhiteFX::OnEnable()
{
    if (started_)
        Subscribe();
}

void EnemyFlashWhiteFX::Subscribe()
{
    subs_.Add(LocationHitManager::OnGoodHit, this, &EnemyFlashWhiteFX::OnGoodHit);
    subs_.Add(LocationHitManager::OnBadHit, this, &EnemyFlashWhiteFX::OnBadHit);
}

void EnemyFlashWhiteFX::OnDisable()
{
    StopAllCoroutines();
    SetEmission(defaultEmission);
}

void EnemyFlashWhiteFX::FlashIfMine(engine::GameObject* target, const engine::Color& colour)
{
    if (target != &gameObject())
        return;
    StopCoroutine(flash_);
    flash_ = StartCoroutine(Flash(colour));
}

engine::Coroutine EnemyFlashWhiteFX::Flash(engine::Color colour)
{
    SetEmission(colour * flashIntensity);
    co_await engine::WaitForSecondsRealtime{duration};
    SetEmission(defaultEmission);
}

void EnemyFlashWhiteFX::SetEmission(const engine::Color& colour)
{
    if (engine::Renderer* body = mesh.Get())
        body->material().emissionColor = colour;
}

} // namespace slowfire
