/*
 * Builds a small armed player in a test world. The constructor creates the weapon holder and the
 * ammunition reserve, and AddGun then hangs guns under that holder, each with its own bullet pool.
 * The guns keep pointers to the rig's level, perks and bullet template, so the rig has to outlive
 * their use.
 */
#include "GunRig.h"

#include "platform/core/World.h"
#include "weapons/AmmoManager.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace testing_support {

namespace {

engine::GameObject* BuildBullet(engine::World& world)
{
    engine::GameObject* bullet = world.CreateGameObject("bullet");
    auto* projectile = bullet->AddComponent<slowfire::Projectile>();
    engine::GameObject* graphic = world.CreateGameObject("graphic");
    graphic->transform().SetParent(&bullet->transform(), false);
    projectile->graphic = graphic;
    return bullet;
}

} // namespace

GunRig::GunRig(engine::World& world_, float reserve) : world(world_), bulletTemplate{"bullet", BuildBullet}
{
    holder = world.CreateGameObject("WeaponManager")->AddComponent<slowfire::WeaponManager>();
    // maxAmmo is set inside the bracket, so the reserve has its size before the component wakes.
    world.BeginBuild();
    ammo = world.CreateGameObject("AmmoManager")->AddComponent<slowfire::AmmoManager>();
    ammo->maxAmmo = reserve;
    world.EndBuild();
}

slowfire::Weapon* GunRig::AddGun(slowfire::WeaponType type, const std::function<void(slowfire::Weapon&)>& configure,
                                 int bullets)
{
    world.BeginBuild();
    engine::GameObject* gun = world.CreateGameObject("gun");
    gun->transform().SetParent(&holder->transform(), false);
    auto* pool = gun->AddComponent<slowfire::ObjectPooler>();
    pool->itemsToPool.push_back({&bulletTemplate, bullets, false});
    auto* weapon = gun->AddComponent<slowfire::Weapon>();
    weapon->currentWeaponType = type;
    weapon->levels = {&level};
    weapon->perks = &perks;
    // The default argument is an empty function, and calling one throws, so it is tested first.
    if (configure)
        configure(*weapon);
    world.EndBuild();
    return weapon;
}

} // namespace testing_support
