#include "time/AbilityPowerUp.h"

#include "core/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "time/AbilityManager.h"
#include "time/ScreenColorEffect.h"

namespace slowfire {

void AbilityPowerUp::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject().CompareTag(playerTag))
        return;
    if (GameController* game = GameController::Current())
        game->GetAbility();
    PlayPickupSound();
    if (ScreenColorEffect* flash = ScreenColorEffect::Instance())
        flash->ScreenEffect(profileIndex, duration);
    if (AbilityManager* icon = AbilityManager::Instance())
        icon->EnableAbility();
    if (engine::GameObject* pickup = parent.Get())
        world().Destroy(pickup);
}

void AbilityPowerUp::PlayPickupSound()
{
    engine::AudioSource* source = audioSource.Get();
    if (!source || pickupSound.empty())
        return;
    if (engine::AudioClip* clip = engine::AudioSystem::Ensure(world()).clips().Get(pickupSound))
        source->PlayOneShot(clip);
}

} // namespace slowfire
