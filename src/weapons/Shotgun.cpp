#include "weapons/Shotgun.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "weapons/WeaponLevelStats.h"

namespace slowfire {

// Taken before the first enabling applies the perks that are already unlocked.
void Shotgun::Awake()
{
    defaultPelletCount_ = numberPellets;
}

void Shotgun::OnEnable()
{
    numberPellets = defaultPelletCount_;
    Weapon::OnEnable();
}

void Shotgun::Shoot()
{
    const float damage = static_cast<float>(GetWeaponStats()->damage);
    int launched = 0;
    for (int i = 0; i < numberPellets; ++i)
        launched += LaunchBullet(PelletRotation(), damage) ? 1 : 0;
    if (launched == 0)
        return;
    DefaultShooting();
    PlayMuzzleFlash();
    WearDurability();
}

engine::Quaternion Shotgun::PelletRotation() const
{
    const float spread = spread_.CurSpreadAngle();
    engine::Random& random = world().random;
    const float x = random.Range(-spread, spread);
    const float y = random.Range(-spread, spread);
    return ShotOrigin().transform().rotation() * engine::Quaternion::Euler(x, y, 0.0f);
}

void Shotgun::PreLoad()
{
    PlaySound(preloadSound, fireSoundSource.Get());
}

// Every event puts shells in, in slow motion or not; the clip replays until the magazine is full.
void Shotgun::Reload()
{
    SetReloadPlaybackSpeed(1.0f);
    magazine_.InsertShells(reloadShellCount, magSize, ejectAll);
    ShowMagazine(static_cast<float>(magazine_.BulletInMag()));
    PlaySound(reloadSound, lowDurabilitySource.Get());
    if (magazine_.IsReloading())
        ReplayReloadClip();
}

void Shotgun::ReplayReloadClip()
{
    if (engine::Animator* clips = animator.Get())
        clips->Play(RELOAD_ANIMATION, -1, reloadAnimationReplayIndex);
}

// The gun's own perks first: a shotgun is a gun.
void Shotgun::UpdatePerkEffectOnWeapon(PerkType perkUnlocked)
{
    Weapon::UpdatePerkEffectOnWeapon(perkUnlocked);
    if (perkUnlocked == PerkType::BetterShells && currentWeaponType == WeaponType::SG)
        numberPellets = defaultPelletCount_ + betterShellModifier;
}

} // namespace slowfire
