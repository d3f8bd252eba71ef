/*
 * Fires a gun's combo shot when that gun's own timing challenge succeeds. While enabled it listens
 * for pickups and loadout changes, which refresh isCurrentWeapon, and for ComboTiming's success,
 * which leads to Shoot. The burst and grenade shots build on FireOne, which plays sound, animation
 * and recoil and then launches one pooled bullet.
 */
#include "weapons/ComboShot.h"

#include "audio/AudioManager.h"
#include "core/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "time/ComboTiming.h"
#include "weapons/Item.h"
#include "weapons/Projectile.h"
#include "weapons/Recoiler.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace slowfire {

void ComboShot::OnEnable()
{
    subs_.Add(WeaponManager::OnPickupWeapon, this, &ComboShot::UpdateStatus);
    subs_.Add(WeaponManager::OnLoadoutEquiped, this, &ComboShot::UpdateStatus);
    subs_.Add(ComboTiming::OnSuccess, this, &ComboShot::ShootOnOwnSuccess);
    // Called directly as well, since a pickup announced before the subscription would go unheard.
    UpdateStatus();
}

void ComboShot::OnDisable()
{
    isCurrentWeapon = false;
}

void ComboShot::UpdateStatus()
{
    // Without an item the flag keeps its last value, which is false after a disable.
    if (const Item* item = itemStatus.Get())
        isCurrentWeapon = !item->onGround() && isActiveAndEnabled();
}

// Both guns of an akimbo pair hear one press: each fires on its own challenge only.
void ComboShot::ShootOnOwnSuccess(const engine::GameObject& gun)
{
    if (&gun == &gameObject())
        Shoot();
}

void ComboShot::FireOne()
{
    if (AudioManager* audio = AudioManager::Instance(); audio && !fireSoundName.empty())
        audio->PlayOneShot(fireSoundName, fireSoundSource.Get(), false, false);
    if (engine::Animator* model = animator.Get())
        model->Play(fireAnimation);
    if (Recoiler* recoiler = Recoiler::Instance())
        recoiler->StartRecoil(verticalRecoilAmount, recoilRecoverySpeed, recoilFOVAmount, defaultFov);
    ObjectPooler* pool = objectPool.Get();
    engine::GameObject* bullet = pool ? pool->GetPooledObject(bulletIndex) : nullptr;
    // When the pool gives no bullet only the projectile is lost; sound, animation and recoil have
    // already been started.
    if (!bullet)
        return;
    const engine::GameObject* muzzle = firePoint.Get();
    const engine::Transform& origin = muzzle ? muzzle->transform() : transform();
    bullet->transform().SetPositionAndRotation(origin.position(), origin.rotation());
    // A reused bullet may still carry the values of an earlier shot, so they are all written
    // again, before SetActive brings it to life.
    if (Projectile* projectile = bullet->GetComponent<Projectile>()) {
        projectile->gravityModifier = gravityModifier;
        projectile->damage = damage;
        projectile->speed = bulletVelocity;
        projectile->forceMultiplier = forceMultiplier;
        projectile->range = range;
    }
    bullet->transform().SetLocalScale(engine::Vector3::one() * projectileSize);
    bullet->SetActive(true);
}

} // namespace slowfire
