/*
 * Assembles the player from the body inward: AddEyes hangs the camera under the body and AddGun
 * hangs the holder, gun and muzzle under the camera, so the weapon follows the view. The body's
 * components read input and move it. The pool and the weapon sit together on the gun and are
 * filled in from the Kit. The Kit itself may be temporary, but the objects it refers to must
 * outlive the player, because their addresses are stored.
 */
#include "RangePlayer.h"

#include "AxisCharacterInput.h"
#include "RangeLook.h"
#include "RangeTrigger.h"
#include "core/ObjectPooler.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/physics/Mover.h"
#include "platform/physics/WalkerController.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace slowfire {
namespace {

engine::GameObject* AddChild(engine::World& w, const char* name, engine::Transform& parent, engine::Vector3 position)
{
    engine::GameObject* child = w.CreateGameObject(name);
    // Passing false treats the child's placement as relative to the parent, which is how the next
    // line sets it.
    child->transform().SetParent(&parent, false);
    child->transform().SetLocalPosition(position);
    return child;
}

void AddPart(engine::World& w, const char* name, engine::Transform& parent, engine::Vector3 position,
             engine::Vector3 size, engine::Material& material)
{
    auto* renderer = AddChild(w, name, parent, position)->AddComponent<engine::Renderer>();
    // The size goes on the renderer and not on the transform, so nothing hung under a part would
    // be scaled with it.
    renderer->size = size;
    renderer->sharedMaterial = &material;
}

engine::GameObject* AddEyes(engine::World& w, engine::GameObject& body)
{
    // The object's name, with a space, is what RangeLook searches for; the tag below is spelled
    // without one. They are separate strings, and changing the name would stop the view from
    // tilting.
    engine::GameObject* eyes = AddChild(w, "Main Camera", body.transform(), {0.0f, RangePlayer::kEyeHeight, 0.0f});
    eyes->SetTag("MainCamera");
    auto* camera = eyes->AddComponent<engine::Camera>();
    // The gun is centred 0.45 ahead and is 0.42 long, so its back end is about 0.24 from the eyes;
    // the near plane must stay closer than that or it would cut into the gun.
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 400.0f;
    eyes->AddComponent<engine::AudioListener>();
    return eyes;
}

// The holder low on the right of the view; the gun under it kicks it when firing.
void AddGun(engine::World& w, engine::GameObject& eyes, const RangePlayer::Kit& kit)
{
    engine::GameObject* holder = AddChild(w, "Weapon Holder", eyes.transform(), {0.22f, -0.2f, 0.45f});
    holder->AddComponent<WeaponManager>();
    engine::GameObject* gun = AddChild(w, "Assault Rifle", holder->transform(), {});
    AddPart(w, "Body", gun->transform(), {}, {0.07f, 0.1f, 0.42f}, kit.gunMetal);
    AddPart(w, "Grip", gun->transform(), {0.0f, -0.09f, -0.1f}, {0.056f, 0.14f, 0.076f}, kit.gunMetal);
    AddPart(w, "Sight", gun->transform(), {0.0f, 0.06f, 0.17f}, {0.02f, 0.025f, 0.02f}, kit.sight);
    // The body reaches 0.21 forward of the gun's centre, so the muzzle stands 2 cm in front of it.
    engine::GameObject* muzzle = AddChild(w, "Muzzle", gun->transform(), {0.0f, 0.02f, 0.23f});

    auto* pool = gun->AddComponent<ObjectPooler>();
    pool->itemsToPool.push_back({&kit.bullet, RangePlayer::kBulletsInPool, false});
    auto* weapon = gun->AddComponent<Weapon>();
    weapon->weaponName = "Range Rifle";
    weapon->currentWeaponType = WeaponType::AR;
    // A single level is listed, by address: the weapon shares the range's statistics and does not
    // own them.
    weapon->levels = {&kit.level};
    weapon->perks = &kit.perks;
    weapon->firePoint = muzzle;
    weapon->minSpreadAngle = 0.3f;
    weapon->maxSpreadAngle = 2.5f;
    // A small gun close to the eyes: kick it centimetres back and a degree up, no more.
    weapon->recoilAnimationAmmountPerShot = {0.0f, 0.0f, -0.03f};
    weapon->rotationAmmountAnimation = {-1.0f, 0.0f, 0.0f};
}

} // namespace

engine::GameObject* RangePlayer::Build(engine::World& w, const engine::Vector3& feet, const Kit& kit)
{
    engine::GameObject* player = w.CreateGameObject("Player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->transform().SetPosition(feet);
    player->AddComponent<AxisCharacterInput>();
    player->AddComponent<engine::Mover>();
    player->AddComponent<engine::WalkerController>()->movementSpeed = 5.0f;
    player->AddComponent<RangeLook>();
    player->AddComponent<RangeTrigger>();
    // The eyes must exist before the gun, which takes them as its parent.
    AddGun(w, *AddEyes(w, *player), kit);
    return player;
}

} // namespace slowfire
