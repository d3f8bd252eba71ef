/*
 * Runs an enemy gun from trigger to bullet. OnEnable picks the level, Start gathers the parts and
 * takes the fire rate from that level, and Update then counts down to the next shot and fires
 * while startShooting holds. The shot itself is the derived gun's Shoot, for which DefaultShooting
 * and LaunchProjectile are the building blocks. Without a level, neither the trigger nor
 * LaunchProjectile does anything.
 */
#include "enemies/EnemyWeapon.h"

#include "audio/AudioManager.h"
#include "core/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponLevelStats.h"

#include <string>

namespace slowfire {

namespace {

constexpr const char* kFireState = "Fire";

} // namespace

void EnemyWeapon::OnEnable()
{
    SelectEnemyLevel();
}

// A bad levelIndex leaves the gun without a level: it does not fire rather than read past the list.
void EnemyWeapon::SelectEnemyLevel()
{
    const int count = static_cast<int>(levels.size());
    // levelIndex counts from 1: with three levels, 3 picks levels[2], while 0 and 4 are refused.
    // The range tests come first, so the list is not read out of bounds.
    if (levelIndex < 1 || levelIndex > count || !levels[static_cast<size_t>(levelIndex - 1)]) {
        currentLevel_ = nullptr;
        engine::Debug::LogError("EnemyWeapon '" + gameObject().name() + "': no level " + std::to_string(levelIndex) +
                                " among its " + std::to_string(count) + ", the gun does not fire");
        return;
    }
    currentLevel_ = levels[static_cast<size_t>(levelIndex - 1)];
}

void EnemyWeapon::Start()
{
    UseHolder(enemyWeaponHolder.Get());
    FindParts();
    bulletInMag = magSize;
    if (currentLevel_)
        fireRate = currentLevel_->defaultFireRate;
}

void EnemyWeapon::FindParts()
{
    UsePool(GetComponentInChildren<ObjectPooler>());
    // A source or flash that is already set is kept; only an empty one is searched for.
    if (!fireSoundSource)
        fireSoundSource = GetComponentInChildren<engine::AudioSource>();
    if (!muzzleFlash)
        muzzleFlash = GetComponentInChildren<engine::ParticleEffect>();
}

void EnemyWeapon::Update()
{
    // The wait also runs down while the trigger is released, but stops at or below 0, so an idle
    // gun saves up no extra shots.
    if (shootTime > 0.0f)
        shootTime -= time().deltaTime;
    if (!currentLevel_)
        return;
    StepTrigger();
    if (kick_.IsAnimating())
        AnimateWeaponMovement();
}

// Adding the period rather than setting it keeps the cadence over uneven frames.
void EnemyWeapon::StepTrigger()
{
    if (!startShooting) {
        isFiring = false;
        kick_.ReleaseTrigger();
        return;
    }
    if (shootTime <= 0.0f) {
        Shoot();
        // Raised after the shot, so a listener such as the weapon controller's CountShot counts
        // shots already made.
        OnShoot.Raise();
        // With a fireRate of 0.5 and a shot 0.02 seconds late, the next wait is 0.48. At most one
        // shot is made per Update.
        shootTime += fireRate;
    }
    isFiring = true;
}

void EnemyWeapon::DefaultShooting()
{
    PlayFireSound();
    kick_.Kick(recoilAmmountTime);
    kick_.StartAnimating();
    if (engine::Animator* model = animator.Get())
        model->Play(kFireState, 0, 0.0f);
}

void EnemyWeapon::PlayFireSound()
{
    if (AudioManager* audio = AudioManager::Instance(); audio && !fireSoundName.empty())
        audio->PlayOneShot(fireSoundName, fireSoundSource.Get(), false, false);
}

engine::GameObject* EnemyWeapon::LaunchProjectile(float spreadX, float spreadY)
{
    if (!currentLevel_)
        return nullptr;
    engine::GameObject* bullet = TakeBullet();
    if (!bullet)
        return nullptr;
    engine::Random& random = world().random;
    const engine::Transform& muzzle = ShotOrigin().transform();
    const engine::Quaternion turn =
        engine::Quaternion::Euler(random.Range(-spreadX, spreadX), random.Range(-spreadY, spreadY), 0.0f);
    // With the spread on the right it turns about the muzzle's own axes; the other order would
    // turn about the world's.
    bullet->transform().SetPositionAndRotation(muzzle.position(), muzzle.rotation() * turn);
    // Pooled bullets are reused, so the level's values are written again at each launch.
    if (Projectile* projectile = bullet->GetComponent<Projectile>()) {
        projectile->speed = currentLevel_->bulletVelocity;
        projectile->range = currentLevel_->maxEffectiveRange;
        projectile->gravityModifier = GravityModifier;
        projectile->damage = static_cast<float>(currentLevel_->damage);
        projectile->forceMultiplier = forceMultiplier;
    }
    return bullet;
}

} // namespace slowfire
