#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SpriteRef.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "records/PlayerPerks.h"
#include "signals/TargetList.h"
#include "signals/WeaponSignals.h"
#include "weapons/AkimboTiming.h"
#include "weapons/FireDecision.h"
#include "weapons/HolderKick.h"
#include "weapons/WeaponDurability.h"
#include "weapons/WeaponMagazine.h"
#include "weapons/WeaponSpread.h"
#include "weapons/WeaponType.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class ParticleEffect;
}

namespace slowfire {

class SpreadCrosshair;
class FloatVariable;
class GameEvent;
class Item;
class ObjectPooler;
class WeaponLevelStats;

// A player gun. While held and enabled it decides every frame whether to fire (fire button,
// or automatic fire at a target in sight and in range), fires pooled bullets scattered by its
// spread, draws on the ammunition reserve, grows and recovers its spread and kicks the weapon
// holder. Its timers run on scaled time; it reports through the static events below.
// The designer fields are data; what the gun does at run time is kept in parts it drives
// (its akimbo role and shot timers, the fire decision, the spread, the special magazine,
// the durability and the holder kick), which others read through const queries.
class Weapon : public engine::Component, public WeaponSignals {
public:
    using PerkType = PlayerPerks::PerkType;

    // Identity, level and parts
    std::string weaponName;
    engine::SpriteRef weaponIcon;
    WeaponType currentWeaponType = WeaponType::AR;
    std::vector<WeaponLevelStats*> levels; // one per upgrade level
    int levelIndex = 1;                    // counted from 1
    engine::Handle<engine::GameObject> firePoint; // muzzle point and direction of shots
    engine::Handle<engine::Animator> animator;    // the gun's animation states
    int bulletIndex = 0;                          // pool index of the gun's bullet template
    PlayerPerks* perks = nullptr;
    float GravityModifier = 0.5f;
    float forceMultiplier = 1.0f;
    float projectileSize = 1.0f;
    float weaponFOV = 100.0f; // percent of the base field of view during this gun's kick

    // Firing and timing
    float fireRate = 0.1f; // seconds between shots; the level's own rate from the first frame
    float pistolDamageBuff = 1.5f;
    float bulletNumberToFlash = 1.0f; // shots per muzzle flash
    engine::Handle<engine::ParticleEffect> muzzleFlash;
    engine::Handle<engine::ParticleEffect> shellParticle;
    engine::CallbackList OnFireNonStatic;

    // Ammunition
    float defaultAmmoCost = 0.0f; // reserve per shot; 0 = free and reloads faster
    int magSize = 30;             // special-magazine size

    // Durability: 0 = the gun never wears
    float defaultDurabilty = 0.0f;
    FloatVariable* globalDurabilty = nullptr;
    FloatVariable* globalMaxDurabilty = nullptr;
    FloatVariable* secondDurabilty = nullptr;
    FloatVariable* secondMaxDurabilty = nullptr;
    engine::Handle<engine::ParticleEffect> yellowLaserParticle; // the gun turned low
    engine::Handle<engine::ParticleEffect> redlLaserParticle;   // the gun is spent
    engine::Handle<engine::GameObject> gunSmokeDepleted;
    float timeToSelfDestruction = 0.5f; // scaled seconds from spent to the drop

    // Spread, in degrees; crosshair pixels are the angle times angleToPixelRatio
    float spreadPower = 2.0f;         // crosshair growth per shot, pixels
    float spreadDecreasePower = -1.0f; // crosshair change per recovering frame, pixels
    float angleToPixelRatio = 100.0f;
    float minSpreadAngle = 1.0f;
    float maxSpreadAngle = 5.0f;

    // Targeting
    bool withLockOn = true;
    GameEvent* OnEnableLockOn = nullptr;
    GameEvent* OnDisableLockOn = nullptr;
    FloatVariable* AutoAimEfficiency = nullptr;

    // Holder kick
    float recoilAmmountPerShot = 5.0f; // camera kick per shot
    float recoilFOVAmount = 10.0f;     // field-of-view kick per shot
    float recoilSpeed = 5.0f;          // kick speed and holder return speed
    float recoilAnimationSpeed = 1.0f; // growth of the holder kick per second
    float recoilAmmountTime = 0.05f;   // seconds one shot's holder kick lasts
    engine::Vector3 recoilAnimationAmmountPerShot{0.0f, 0.0f, 1.0f};
    engine::Vector3 rotationAmmountAnimation{0.5f, 0.0f, 0.0f}; // Euler degrees

    // Sound-catalogue names
    std::string fireSoundName;
    std::string casingDropSoundName; // "" = none
    float casingSoundDelay = 0.5f;
    std::string lowDurabiltySound = "lowDurability";
    std::string durabiltyChangeSound = "durabilityChange";
    engine::Handle<engine::AudioSource> fireSoundSource;
    engine::Handle<engine::AudioSource> lowDurabilitySource; // also reload and casing sounds
    engine::Handle<engine::AudioSource> durabilityChangeSource;
    std::string preloadSound; // the reload's steps; "" = none
    std::string reloadSound;
    std::string cockingSound;
    std::string RELOAD_ANIMATION = "Reload Out Of Ammo";

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    virtual void UpdateDelayToNextShot();
    // Animation events of the reload clips, forwarded by animatorController.
    virtual void PreLoad();
    virtual void Cocking();
    virtual void Reload(); // ends a reload
    void EjectCase();
    virtual void DefaultShooting();
    virtual void Shoot();
    virtual void AnimateWeaponMovement();
    virtual void UpdatePerkEffectOnWeapon(PerkType perkUnlocked);

    // The manual reload and the switch away, with the special magazine.
    void ManualReloading();
    void ChangeWeapon();
    void UnloadWeapon();

    // The inventory's operations: the gun's role in an akimbo pair (0 alone, 1 main, 2
    // second), and its upgrade level (counted from 1; out of range it is clamped, with a log line).
    void SetAkimboIndex(int index) { timing_.SetAkimboIndex(index); }
    void SetLevelIndex(int index);

    void SetGlobalDurabilityValue();
    void SetAutoAimEffieciency();
    void InAkimboStatsUpdate();
    void SwitchToNormalStats();
    void ChangeTargetPosition(const TargetList& targets) { decision_.ChangeTargetPosition(targets); }
    void ChangeTargetStatus(bool inSight) { decision_.ChangeTargetStatus(inSight); }
    void SetInComboMode() { decision_.SetInComboMode(true); }
    void SetOutOfComboMode() { decision_.SetInComboMode(false); }

    WeaponLevelStats* GetWeaponStats() const { return currentLevel_; }
    float AmmoCost() const { return ammoCost_; }
    int AkimboIndex() const { return timing_.AkimboIndex(); }
    bool CanSwap() const { return durability_.CanSwap(); }
    float FireRateModifier() const { return fireRateModifier_; }
    float DamageModifier() const { return damageModifier_; }
    SpreadCrosshair* CurrentCrosshair() const;
    // The forward direction of 'shootTransform' scattered by the current spread.
    engine::Vector3 GetShotDirectionWithinSpread(const engine::GameObject& shootTransform) const;

    // The gun's parts, for reading.
    const AkimboTiming& Timing() const { return timing_; }
    const FireDecision& Decision() const { return decision_; }
    const WeaponSpread& Spread() const { return spread_; }
    const WeaponMagazine& Magazine() const { return magazine_; }
    const WeaponDurability& Durability() const { return durability_; }
    const HolderKick& Kick() const { return kick_; }

    template <class Visitor>
    void Reflect(Visitor& v);

protected:
    // The bullet for the next shot, or null (logged once) when the pool has none.
    engine::GameObject* TakeBullet();
    // A bullet from the muzzle turned to 'rotation', with the level's range, velocity and the
    // gun's gravity, push and size, and 'damage'; false when the pool has none.
    bool LaunchBullet(const engine::Quaternion& rotation, float damage);
    const engine::GameObject& ShotOrigin() const; // the muzzle, or the gun itself
    engine::Quaternion SpreadShotRotation() const;
    // The level's damage times the damage modifier, rounded half to even.
    float ShotDamage() const;
    void ApplyPistolSpecialisation();
    // Every bulletNumberToFlash shots of the gun's life flash.
    void CountMuzzleFlash();
    void PlayMuzzleFlash();
    // The parts of DefaultShooting: OnFireNonStatic and OnFire; one shot's cost; its sounds, kicks
    // and "Fire" state.
    void AnnounceShot();
    void UseReserve();
    void PlayShotFeedback();
    // A sound of the catalogue by name on 'source'; nothing for an empty name.
    static void PlaySound(const std::string& name, engine::AudioSource* source);
    void SetReloadPlaybackSpeed(float speed);
    void ApplyUnlockedPerks();
    void SendCrosshairDefaults();
    // The magazine and cost displays of this gun's hand: main for index 0 and 1, second for 2.
    void ShowMagazine(float value);
    void ShowAmmoCost(float value);
    void GrowSpread(float factor);
    void UseSpecialMagazineBullet();
    // One point of wear, at the end of every shot.
    void WearDurability();
    // The holder the shots kick, and the pool the bullets come from (the player's gun takes
    // the weapon manager and its own pool on its first frame).
    void UseHolder(engine::GameObject* holder);
    void UsePool(ObjectPooler* pool);

    // What the gun does, in parts that subclasses drive too.
    AkimboTiming timing_;
    FireDecision decision_;
    WeaponSpread spread_;
    WeaponMagazine magazine_;
    WeaponDurability durability_;
    HolderKick kick_;
    float fireRateModifier_ = 1.0f; // multiplies fireRate (perk)
    float damageModifier_ = 1.0f;   // multiplies the level damage (perks)

private:
    void Subscribe();
    void EnterOwnComboMode(const engine::GameObject& gun);
    void LeaveOwnComboMode(const engine::GameObject& gun);
    void SelectLevel();
    void UpdateLockOnStatus();
    bool LiesOnGround() const;
    void FirstUpdateAfterEnabling();
    void RequestCrosshair();
    void ReportRange();
    void DecideFire();
    void PullTrigger();
    void StopFiring();
    void RecoverSpread();
    void ReturnHolder();
    bool ReserveCovers(float amount);

    // The reload clip, and wear with the drop of a worn-out gun
    void PlayReloadAnimation();
    void PlayDurabilityChange(engine::ParticleEffect* effect);
    void BecomeLowOnDurability();
    void BecomeSpent();
    void DropWornOutWeapon();
    bool IsHeld() const;

    // Found or taken by the gun itself
    WeaponLevelStats* currentLevel_ = nullptr; // levels[levelIndex - 1]
    engine::Handle<ObjectPooler> objectPool_;
    engine::Handle<engine::GameObject> weaponHolder_;
    engine::Handle<Item> itemWeapon_;
    engine::Handle<SpreadCrosshair> currentCrosshair_;
    float ammoCost_ = 0.0f;     // current cost per shot; raised by low durability
    float bulletCounter_ = 1.0f; // shots towards the next muzzle flash; never reset
    bool hasFired_ = false;      // a casing was ejected since the last casing-drop sound
    bool callOnce_ = false;      // the first update after enabling is done
    bool crosshairPending_ = false;
    bool reportedEmptyPool_ = false;
    bool reportedNoReserve_ = false;

    engine::Subscriptions subscriptions_{*this}; // made when enabled, dropped when disabled
};

template <class Visitor>
void Weapon::Reflect(Visitor& v)
{
    v.Field("weaponName", weaponName);
    v.Field("weaponIcon", weaponIcon);
    v.Field("currentWeaponType", currentWeaponType);
    v.Field("levels", levels);
    v.Field("levelIndex", levelIndex);
    v.Field("firePoint", firePoint);
    v.Field("animator", animator);
    v.Field("bulletIndex", bulletIndex);
    v.Field("perks", perks);
    v.Field("GravityModifier", GravityModifier);
    v.Field("forceMultiplier", forceMultiplier);
    v.Field("projectileSize", projectileSize);
    v.Field("weaponFOV", weaponFOV);
    v.Field("fireRate", fireRate);
    v.Field("pistolDamageBuff", pistolDamageBuff);
    v.Field("bulletNumberToFlash", bulletNumberToFlash);
    v.Field("muzzleFlash", muzzleFlash);
    v.Field("shellParticle", shellParticle);
    v.Field("OnFireNonStatic", OnFireNonStatic);
    v.Field("defaultAmmoCost", defaultAmmoCost);
    v.Field("magSize", magSize);
    v.Field("defaultDurabilty", defaultDurabilty);
    v.Field("globalDurabilty", globalDurabilty);
    v.Field("globalMaxDurabilty", globalMaxDurabilty);
    v.Field("secondDurabilty", secondDurabilty);
    v.Field("secondMaxDurabilty", secondMaxDurabilty);
    v.Field("yellowLaserParticle", yellowLaserParticle);
    v.Field("redlLaserParticle", redlLaserParticle);
    v.Field("gunSmokeDepleted", gunSmokeDepleted);
    v.Field("timeToSelfDestruction", timeToSelfDestruction);
    v.Field("spreadPower", spreadPower);
    v.Field("spreadDecreasePower", spreadDecreasePower);
    v.Field("angleToPixelRatio", angleToPixelRatio);
    v.Field("minSpreadAngle", minSpreadAngle);
    v.Field("maxSpreadAngle", maxSpreadAngle);
    v.Field("withLockOn", withLockOn);
    v.Field("OnEnableLockOn", OnEnableLockOn);
    v.Field("OnDisableLockOn", OnDisableLockOn);
    v.Field("AutoAimEfficiency", AutoAimEfficiency);
    v.Field("recoilAmmountPerShot", recoilAmmountPerShot);
    v.Field("recoilFOVAmount", recoilFOVAmount);
    v.Field("recoilSpeed", recoilSpeed);
    v.Field("recoilAnimationSpeed", recoilAnimationSpeed);
    v.Field("recoilAmmountTime", recoilAmmountTime);
    v.Field("recoilAnimationAmmountPerShot", recoilAnimationAmmountPerShot);
    v.Field("rotationAmmountAnimation", rotationAmmountAnimation);
    v.Field("fireSoundName", fireSoundName);
    v.Field("casingDropSoundName", casingDropSoundName);
    v.Field("casingSoundDelay", casingSoundDelay);
    v.Field("lowDurabiltySound", lowDurabiltySound);
    v.Field("durabiltyChangeSound", durabiltyChangeSound);
    v.Field("fireSoundSource", fireSoundSource);
    v.Field("lowDurabilitySource", lowDurabilitySource);
    v.Field("durabilityChangeSource", durabilityChangeSource);
    v.Field("preloadSound", preloadSound);
    v.Field("reloadSound", reloadSound);
    v.Field("cockingSound", cockingSound);
    v.Field("RELOAD_ANIMATION", RELOAD_ANIMATION);
}

} // namespace slowfire
