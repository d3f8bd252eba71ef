/*
 * Opens a loot terminal once when the tagged player enters. Whether BeginSpawnObject has supplied
 * a gun decides the outcome: the gun branch only starts the animation and leaves the reveal to
 * SpawnObject, while the empty branch drops ammunition at once.
 */
#include "progression/DataPoint.h"

#include "core/GameEvent.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "progression/LootDrop.h"

namespace slowfire {

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown)
{
    // An unset or destroyed object is skipped, so the effects are optional.
    if (engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

} // namespace

void DataPoint::Start()
{
    SetShown(unlockParticle, false);
    SetShown(lootHighlightParticle, false);
}

void DataPoint::BeginSpawnObject(engine::GameObject& objectToSpawn)
{
    spawnObject = &objectToSpawn;
    SetShown(lootHighlightParticle, true);
}

void DataPoint::OnWavesEnd()
{
    SetShown(lootHighlightParticle, true);
}

void DataPoint::OnTriggerEnter(engine::Collider& other)
{
    if (*canSpawn && !used && other.gameObject().CompareTag(playerTag))
        Open();
}

void DataPoint::Open()
{
    SetShown(lootHighlightParticle, false);
    if (spawnObject) {
        Play(unlockAnimationName);
        OnOpenWeaponChest.Raise();
    } else if (!spawnAmmo) {
        // With spawnAmmo already set and no gun, neither branch runs, but the pickup event and the
        // used mark still follow.
        Play(lockAnimationName);
        if (ammoDrop)
            ammoDrop->DropLoot();
        spawnAmmo = true;
        OnOpenChest.Raise();
    }
    if (OnPickup)
        OnPickup->Raise();
    // Blocks later entries, as the trigger can fire again whenever the player returns.
    used = true;
}

void DataPoint::Play(const std::string& state)
{
    if (engine::Animator* animation = animator.Get())
        animation->Play(state);
}

void DataPoint::SpawnObject()
{
    SetShown(spawnObject, true);
    SetShown(unlockParticle, true);
}

} // namespace slowfire
