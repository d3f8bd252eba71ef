#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector3.h"
#include "records/PlayerPerks.h"
#include "world/HealthObject.h"

#include <string>

namespace engine {
class AudioSource;
class GameObject;
class ParticleEffect;
class Rigidbody;
}

namespace slowfire {

class CustomWalkerController;
class FloatVariable;
class SaveTemplate;

// The player's health: hurt by enemies and hazards, healed by pickups, over-healed above the
// maximum by health stations, raised by the maximum-health perk; it drives the HUD health bar,
// respawns the player and ends the run on death. The maximum is always the default plus what
// the perk adds.
class PlayerHealth : public SingleInstance<PlayerHealth, HealthObject> {
public:
    static constexpr float kMaxHealthBonus = 50.0f;
    static constexpr float kGodModeHealth = 25.0f;
    static constexpr float kDeathGravity = -0.09f; // the body drifts slowly upwards

    SaveTemplate* playerSave = nullptr;          // savedHealth is read on the first frame
    FloatVariable* savedPlayerHealth = nullptr;  // shared copy of the current health
    int profileIndex = 1;                        // screen flash when hit
    float duration = 0.75f;                      // of that flash, real seconds
    engine::Handle<engine::ParticleEffect> explosionParticle;
    std::string explosionSound;
    engine::Handle<engine::ParticleEffect> spawningParticle;
    std::string spawningSound;
    engine::Vector3 killZoneRespawnOffset; // where a fallen player is put back
    engine::Handle<engine::Rigidbody> rb;
    std::string healSound;
    std::string shieldSound;
    engine::Handle<engine::GameObject> hitbox; // what enemies aim at
    int playerTargetLayer = 14;                // of the hit box while alive
    PlayerPerks* perks = nullptr;
    bool godMode = false;
    bool overHeal = false; // health is above the maximum
    float defaultMaxHealth = 100.0f;
    float defaultGravity = 0.0f;        // the walker's, at creation
    float defaultAirControlRate = 0.0f; // the walker's, at creation

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerSave", playerSave);
        v.Field("savedPlayerHealth", savedPlayerHealth);
        v.Field("profileIndex", profileIndex);
        v.Field("duration", duration);
        v.Field("explosionParticle", explosionParticle);
        v.Field("explosionSound", explosionSound);
        v.Field("spawningParticle", spawningParticle);
        v.Field("spawningSound", spawningSound);
        v.Field("killZoneRespawnOffset", killZoneRespawnOffset);
        v.Field("rb", rb);
        v.Field("healSound", healSound);
        v.Field("shieldSound", shieldSound);
        v.Field("hitbox", hitbox);
        v.Field("playerTargetLayer", playerTargetLayer);
        v.Field("perks", perks);
        v.Field("godMode", godMode);
        v.Field("defaultMaxHealth", defaultMaxHealth);
    }

    void Awake() override;
    void Start() override;

    void TakeDamage(float damage, float forceMultiplierParam, const engine::Vector3& forceDirection) override;
    void Death() override;
    bool NeedHealing(float pHeal) const;
    void Heal(float pHeal);
    void OverHeal(float pHeal);
    void Spawn();
    void EnterKillZone();
    float GetCurrentHealth() const { return currentHealth; }
    void SetGodMode(bool value) { godMode = value; }

private:
    void InitializeHealth();
    float FullHealth() const;
    void StoreHealth();
    void ShowFullBarOverHealed();
    void RestoreWalker();
    void PlaySpawnEffect();
    void PlaySound(const std::string& name);
    void OnPerkUnlocked(PlayerPerks::PerkType perk);

    engine::Handle<engine::AudioSource> audioSource_;
    engine::Handle<CustomWalkerController> playerController_;
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
