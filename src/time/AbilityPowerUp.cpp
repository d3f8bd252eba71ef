/*
 * Reacts to a collider tagged playerTag entering the trigger: it grants the ability, plays the
 * sound, flashes the screen, enables the HUD icon and destroys the object in parent. Each
 * collaborator is optional, and a missing one skips only its own step.
 */
#include "time/AbilityPowerUp.h"

#include "audio/AudioManager.h"
#include "core/GameController.h"
#include "platform/audio/AudioSource.h"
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
    // Comes last, so the steps above run before the pickup's removal is requested.
    if (engine::GameObject* pickup = parent.Get())
        world().Destroy(pickup);
}

void AbilityPowerUp::PlayPickupSound()
{
    if (AudioManager* audio = AudioManager::Instance(); audio && !pickupSound.empty())
        audio->PlayOneShot(pickupSound, audioSource.Get(), false, false);
}

} // namespace slowfire
