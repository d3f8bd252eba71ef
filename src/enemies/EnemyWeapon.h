#pragma once
#include "enemies/EnemyTrigger.h"
#include "platform/core/Handle.h"
#include "weapons/Weapon.h"

namespace slowfire {

// An enemy's gun: the player gun's designer data and holder kick, with a trigger of its own.
// While startShooting holds it shoots every fireRate scaled seconds (the level's rate) and
// raises OnShoot after each shot. It never reloads, never freezes time and spends no
// reserve: each enemy gun type shoots its own way, and a plain EnemyWeapon cannot be placed.
class EnemyWeapon : public Weapon, public EnemyTrigger {
public:
    engine::Handle<engine::GameObject> enemyWeaponHolder; // kicked by the shots

    float shootTime = 0.0f; // scaled seconds to the next shot; below 0 the shot is late
    bool isFiring = false;
    int bulletInMag = 0; // counts down from magSize; an enemy never reloads

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        Weapon::Reflect(v);
        v.Field("enemyWeaponHolder", enemyWeaponHolder);
    }

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Designer-wired (animation events): the trigger, and one shot now whatever the rate.
    void SetStartShootingBool(bool value) { startShooting = value; }
    void ShootOnce() { Shoot(); }

    // The gun type's shot; the boss fires through it directly.
    void Shoot() override = 0;
    // The sound, the holder kick and the "Fire" state of a shot.
    void DefaultShooting() override;

    // levels[levelIndex - 1], or null when levelIndex is out of range.
    WeaponLevelStats* currentLevel() const { return currentLevel_; }

protected:
    // The pooled projectile 'index' at the muzzle, turned by up to 'spreadX' and 'spreadY'
    // degrees about the muzzle's own x and y axes, with the level's speed, range and damage;
    // null when the pool has none free.
    engine::GameObject* LaunchProjectile(float spreadX, float spreadY);
    void PlayFireSound();
    // The audio source, the muzzle flash and the pool, wherever they sit under the gun.
    void FindParts();

private:
    void SelectEnemyLevel();
    void StepTrigger();

    WeaponLevelStats* currentLevel_ = nullptr;
};

} // namespace slowfire
