/*
 * Shoots by moving an effect from TakeBullet to the muzzle and switching it on; without an effect
 * there is no sound either.
 */
#include "enemies/EnemyAOEAttack.h"

#include "platform/core/GameObject.h"

namespace slowfire {

void EnemyAOEAttack::Start()
{
    FindParts();
}

void EnemyAOEAttack::Shoot()
{
    engine::GameObject* effect = TakeBullet();
    if (!effect)
        return;
    const engine::Transform& muzzle = ShotOrigin().transform();
    effect->transform().SetPositionAndRotation(muzzle.position(), muzzle.rotation());
    // Activated only once placed, so it does not appear at its old position.
    effect->SetActive(true);
    PlayFireSound();
}

} // namespace slowfire
