/*
 * Awake claims the single instance and keeps the walker's authored gravity and air control, which
 * RestoreWalker later puts back. Start then works out the health from the save and the perk.
 * Damage, healing and respawn change currentHealth and copy it into savedPlayerHealth through
 * StoreHealth, while overHeal marks health above the maximum. A fall into a kill zone moves the
 * player but leaves health alone.
 */
#include "player/PlayerHealth.h"

#include "audio/AudioManager.h"
#include "core/FloatVariable.h"
#include "core/GameController.h"
#include "persistence/SaveTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"
#include "player/CustomWalkerController.h"
#include "signals/ScreenColorEffectSignals.h"
#include "ui/PlayerHealthBar.h"

#include <algorithm>
#include <cmath>

namespace slowfire {

namespace {
constexpr float kSpawnEffectDelay = 0.1f;
constexpr int kUntargetedLayer = 0;
} // namespace

void PlayerHealth::Awake()
{
    // An object that fails to claim the instance stops here, so it neither keeps its rig across
    // scenes nor hears perk unlocks.
    if (!ClaimInstance())
        return;
    // The whole rig outlives a return to the start screen.
    world().DontDestroyOnLoad(&transform().root()->gameObject());
    audioSource_ = GetComponent<engine::AudioSource>();
    playerController_ = GetComponent<CustomWalkerController>();
    if (CustomWalkerController* walker = playerController_.Get()) {
        // Read here because Death overwrites the walker's gravity; reading it later could keep the
        // death value as the default.
        defaultGravity = walker->gravity;
        defaultAirControlRate = walker->airControlRate;
    }
    lifetime_.Add(PlayerPerks::onPerkUnlocked, this, &PlayerHealth::OnPerkUnlocked);
}

void PlayerHealth::Start() { InitializeHealth(); }

float PlayerHealth::FullHealth() const
{
    const bool bonus = perks && perks->IsPerkUnlocked(PlayerPerks::PerkType::MaxHealthBonus);
    return defaultMaxHealth + (bonus ? kMaxHealthBonus : 0.0f);
}

// The saved health is kept (0 means a full bar); only god mode replaces it.
void PlayerHealth::InitializeHealth()
{
    maxHealth = FullHealth();
    const float saved = playerSave ? playerSave->savedHealth : 0.0f;
    // NaN, infinity, zero and negative saves all give a full bar. A save above the maximum is
    // kept: 130 with a maximum of 100 starts over-healed.
    currentHealth = std::isfinite(saved) && saved > 0.0f ? saved : maxHealth;
    if (godMode)
        currentHealth = kGodModeHealth;
    overHeal = currentHealth > maxHealth;
    StoreHealth();
    if (PlayerHealthBar* healthBar = PlayerHealthBar::Instance())
        healthBar->InitializeHealthBar(this, &updateHealth, maxHealth);
    UpdateHealthDisplay(0.0f);
    if (overHeal)
        ShowFullBarOverHealed();
}

void PlayerHealth::TakeDamage(float damage, float forceMultiplierParam, const engine::Vector3& forceDirection)
{
    if (godMode)
        return;
    HealthObject::TakeDamage(damage, forceMultiplierParam, forceDirection);
    ScreenColorEffectSignals::OnScreenEffectRequest.Raise(profileIndex, duration);
    // Over-heal ends only below the maximum: with a maximum of 100, falling from 130 to 110 keeps
    // the flag and falling to 90 clears it.
    if (overHeal && currentHealth < maxHealth)
        overHeal = false;
    StoreHealth();
}

void PlayerHealth::Death()
{
    // The hitbox stays on this layer until Spawn returns it to playerTargetLayer.
    if (engine::GameObject* target = hitbox.Get())
        target->SetLayer(kUntargetedLayer);
    UpdateHealthDisplay(0.0f);
    if (CustomWalkerController* walker = playerController_.Get())
        walker->gravity = kDeathGravity;
    if (engine::ParticleEffect* effect = explosionParticle.Get())
        effect->Play();
    PlaySound(explosionSound);
    if (GameController* game = GameController::Current())
        game->CallGameOver();
}

bool PlayerHealth::NeedHealing(float) const { return currentHealth < maxHealth; }

// A heal tops up to the maximum and never takes away an over-heal; the dead are not healed.
void PlayerHealth::Heal(float pHeal)
{
    if (isDead)
        return;
    // With a maximum of 100, healing 25 at 90 gives 100. At 130 the inner minimum is 100, and the
    // outer maximum keeps 130.
    currentHealth = std::max(currentHealth, std::min(currentHealth + pHeal, maxHealth));
    UpdateHealthDisplay(pHeal);
    StoreHealth();
    PlaySound(healSound);
}

void PlayerHealth::OverHeal(float pHeal)
{
    if (isDead)
        return;
    // There is no cap here, unlike in Heal: 25 on top of 90 gives 115 and, with a maximum of 100,
    // sets overHeal.
    currentHealth += pHeal;
    UpdateHealthDisplay(pHeal);
    if (currentHealth > maxHealth) {
        overHeal = true;
        ShowFullBarOverHealed();
    }
    StoreHealth();
    PlaySound(shieldSound);
}

void PlayerHealth::ShowFullBarOverHealed()
{
    if (PlayerHealthBar* healthBar = PlayerHealthBar::Instance())
        healthBar->UpdateBar(currentHealth, currentHealth, 0.0f);
}

void PlayerHealth::OnPerkUnlocked(PlayerPerks::PerkType perk)
{
    if (perk != PlayerPerks::PerkType::MaxHealthBonus)
        return;
    // The maximum must rise before the heal, which stops at it; in the other order a player with a
    // full bar would gain nothing. A dead player gets only the higher maximum.
    maxHealth += kMaxHealthBonus;
    Heal(kMaxHealthBonus);
}

// The maximum comes back as the default plus the perk's bonus, then health fills it.
void PlayerHealth::Spawn()
{
    if (engine::GameObject* target = hitbox.Get())
        target->SetLayer(playerTargetLayer);
    maxHealth = FullHealth();
    currentHealth = maxHealth;
    isDead = false;
    overHeal = false;
    UpdateHealthDisplay(0.0f);
    StoreHealth();
    RestoreWalker();
    // The effect waits 0.1 s after a respawn, while EnterKillZone plays it at once.
    Invoke(&PlayerHealth::PlaySpawnEffect, kSpawnEffectDelay);
}

void PlayerHealth::EnterKillZone()
{
    if (CustomWalkerController* walker = playerController_.Get())
        walker->Teleport(killZoneRespawnOffset);
    // The turn to identity and the zeroed momentum and velocity keep the fall's speed and heading
    // from carrying over to the respawn point.
    transform().SetRotation(engine::Quaternion::identity());
    RestoreWalker();
    if (engine::Rigidbody* body = rb.Get())
        body->SetVelocity(engine::Vector3::zero());
    PlaySpawnEffect();
}

void PlayerHealth::RestoreWalker()
{
    CustomWalkerController* walker = playerController_.Get();
    if (!walker)
        return;
    // Momentum is cleared along with the restored gravity and air control, so motion gathered
    // before a death or fall does not continue.
    walker->SetMomentum(engine::Vector3::zero());
    walker->gravity = defaultGravity;
    walker->airControlRate = defaultAirControlRate;
}

void PlayerHealth::PlaySpawnEffect()
{
    PlaySound(spawningSound);
    if (engine::ParticleEffect* effect = spawningParticle.Get())
        effect->Play();
}

void PlayerHealth::PlaySound(const std::string& name)
{
    AudioManager* audio = AudioManager::Instance();
    if (audio && !name.empty())
        audio->Play(name, audioSource_.Get(), false, false);
}

void PlayerHealth::StoreHealth()
{
    if (savedPlayerHealth)
        savedPlayerHealth->RuntimeValue = currentHealth;
}

} // namespace slowfire
