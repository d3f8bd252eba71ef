/*
 * Breaks a prop a single time. Awake prepares the pieces and the left-over and Start shows the aim
 * target, so a later DestroyObject mostly switches ready-made objects. That call runs in a fixed
 * order: pieces on, push, intact object swapped for the left-over, aim target off, sound, and last
 * the OnDestroyCalls list, whose listeners therefore find isDestroyed set and the left-over
 * showing.
 */
#include "world/Destructible.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace slowfire {

namespace {
constexpr float kForcePerBulletForce = 55.0f;
constexpr float kBlastRadius = 7.0f; // metres
}

// The pieces and the left-over are woken with the level, so a break wakes nothing.
void Destructible::Awake()
{
    for (engine::GameObject* part : {destroyedObjectsParent.Get(), leftOver.Get()})
        if (part)
            world().Prepare(*part);
}

void Destructible::Start()
{
    if (engine::GameObject* aim = aimTarget.Get())
        aim->SetActive(true);
}

void Destructible::DestroyObject(const engine::Vector3& bulletPosition, float bulletForce)
{
    if (isDestroyed)
        return;
    // Set before the rest runs, so a callback that calls DestroyObject again returns at the check
    // above.
    isDestroyed = true;
    if (engine::GameObject* pieces = destroyedObjectsParent.Get())
        pieces->SetActive(true);
    PushPieces(bulletPosition, bulletForce);
    SwapIntactForLeftOver();
    if (engine::GameObject* aim = aimTarget.Get())
        aim->SetActive(false);
    PlayDestructionSound();
    OnDestroyCalls.Invoke();
}

void Destructible::PushPieces(const engine::Vector3& bulletPosition, float bulletForce)
{
    // A bulletForce of 10 passes 550 to the bodies; empty handles are skipped.
    for (const engine::Handle<engine::Rigidbody>& piece : destroyedObjects)
        if (engine::Rigidbody* body = piece.Get())
            body->AddExplosionForce(bulletForce * kForcePerBulletForce, bulletPosition, kBlastRadius);
}

// The left-over is moved out first, so that it survives even when it was placed under the
// intact object.
void Destructible::SwapIntactForLeftOver()
{
    engine::GameObject* intact = initialObject.Get();
    if (engine::GameObject* rest = leftOver.Get()) {
        // Without an intact object the left-over is given its own parent again and stays where it
        // is.
        rest->transform().SetParent(intact ? intact->transform().parent() : rest->transform().parent());
        rest->SetActive(true);
    }
    if (intact)
        world().Destroy(intact);
}

void Destructible::PlayDestructionSound()
{
    if (destructionSound.empty())
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayOneShot(destructionSound, audioSource.Get(), false, false);
}

} // namespace slowfire
