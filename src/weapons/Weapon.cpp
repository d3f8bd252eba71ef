/*
 * Runs a gun from enabling to its drop once worn out. OnEnable resets the per-hold state and
 * subscribes to signals. Update then does the frame's work in order: HUD set-up, shot delay,
 * range, fire decision, trigger, spread recovery and kick. A shot launches a pooled bullet first,
 * and only a launched one costs reserve, spread and durability. The helpers timing_, decision_,
 * spread_, magazine_, kick_ and durability_ hold the state these steps share, while this class
 * passes results between them and on to the HUD, sounds and events. Most of the HUD output depends
 * on timing_.HudSlot(), which separates the two guns of an akimbo pair.
 */
#include "weapons/Weapon.h"

#include "audio/AudioManager.h"
#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/ParticleEffect.h"
#include "player/TouchInputManager.h"
#include "time/ComboTiming.h"
#include "time/HoldOverdrive.h"
#include "time/TimeManager.h"
#include "signals/AutoAimCrosshairSignals.h"
#include "weapons/AmmoManager.h"
#include "weapons/Item.h"
#include "weapons/Projectile.h"
#include "weapons/Recoiler.h"
#include "weapons/SpreadCrosshair.h"
#include "weapons/WeaponLevelStats.h"
#include "weapons/WeaponManager.h"

#include <algorithm>
#include <array>

namespace slowfire {

namespace {

constexpr float kFastARFireRateModifier = 0.9f;
constexpr float kAccurateSMGFactor = 0.5f;
constexpr float kPistolSpecSlowMotionBonus = 0.5f;
constexpr float kAkimboRecoveryDivisor = 3.0f;
constexpr float kAkimboSMGSpreadFactor = 8.0f;
constexpr float kAkimboSpreadFactor = 5.0f;
constexpr float kAkimboSMGMaxSpreadFactor = 2.0f;
constexpr float kSpecialMagCostDisplayFactor = 5.0f;
constexpr float kReloadSpeed = 8.0f;
constexpr float kFreeGunReloadSpeed = 5.0f;
constexpr const char* kFireState = "Fire";
// Added to the seconds between shots, so a larger value makes a worn gun slower.
constexpr float kLowDurabilityFireRatePenalty = 0.01f;
constexpr float kLowDurabilitySpreadFactor = 0.3f;

// ApplyUnlockedPerks walks this list at each enabling. A perk left out would reach a gun only
// through the unlock event and be missing after the next enabling.
constexpr std::array kAllPerks = {
    PlayerPerks::PerkType::HealthBox,   PlayerPerks::PerkType::ExplosiveDeath, PlayerPerks::PerkType::PiercingShot,
    PlayerPerks::PerkType::FastAR,      PlayerPerks::PerkType::AccurateSMG,    PlayerPerks::PerkType::BetterShells,
    PlayerPerks::PerkType::APPistol,    PlayerPerks::PerkType::PistolSpec,     PlayerPerks::PerkType::AmmoReserve,
    PlayerPerks::PerkType::MaxHealthBonus,
};

// Without a perks object, every perk counts as locked.
bool IsUnlocked(const PlayerPerks* perks, PlayerPerks::PerkType perk)
{
    return perks && perks->IsPerkUnlocked(perk);
}

void PlayEffect(engine::ParticleEffect* effect)
{
    if (effect)
        effect->Play();
}

} // namespace

// Order matters here. The level is chosen and the spread reset before the perks are applied,
// because AccurateSMG overwrites the minimum and growth that Reset sets. HUD and crosshair work is
// only flagged, and the first Update off the ground does it.
void Weapon::OnEnable()
{
    if (!itemWeapon_)
        itemWeapon_ = GetComponent<Item>();
    Subscribe();
    callOnce_ = false;
    crosshairPending_ = true;
    SelectLevel();
    // The spread powers are configured in crosshair pixels, and dividing by angleToPixelRatio
    // gives degrees: 10 pixels at a ratio of 5 are 2 degrees.
    spread_.Reset(minSpreadAngle, spreadPower / angleToPixelRatio, spreadDecreasePower / angleToPixelRatio);
    SetReloadPlaybackSpeed(1.0f);
    ApplyUnlockedPerks();
    timing_.SetAkimboIndex(AkimboTiming::kAlone);
    decision_.SetInComboMode(false);
    magazine_.Empty();
    spread_.SetDefaultMaxSpread(maxSpreadAngle);
    UpdateLockOnStatus();
}

// Relies on currentLevel_ having been chosen by OnEnable. The base fire rate is copied here, and
// BecomeLowOnDurability later replaces it with a slower one.
void Weapon::Start()
{
    UsePool(GetComponent<ObjectPooler>());
    if (WeaponManager* holder = WeaponManager::Instance())
        UseHolder(&holder->gameObject());
    durability_.Start(defaultDurabilty);
    ammoCost_ = defaultAmmoCost;
    if (currentLevel_)
        fireRate = currentLevel_->defaultFireRate;
    if (engine::GameObject* smoke = gunSmokeDepleted.Get())
        smoke->SetActive(false);
    UpdateLockOnStatus();
}

// The holder's local position at the moment of this call is taken as the rest position, so call it
// while the holder is not displaced by a kick.
void Weapon::UseHolder(engine::GameObject* holder)
{
    weaponHolder_ = holder;
    if (holder)
        kick_.TakeRestPosition(holder->transform().localPosition());
}

void Weapon::UsePool(ObjectPooler* pool)
{
    objectPool_ = pool;
}

// The subscriptions go before the switch away below, so the events it sets off reach the
// gun no longer.
void Weapon::OnDisable()
{
    subscriptions_.RemoveAll();
    if (SpreadCrosshair* crosshair = currentCrosshair_.Get())
        crosshair->gameObject().SetActive(false);
    currentCrosshair_.Reset();
    // Restores an SMG's own maximum spread before the next OnEnable stores maxSpreadAngle as the
    // default. Otherwise a pair's doubled maximum would become the default, going from 10 to 20
    // and then to 40. The crosshair handle is already reset, so no new defaults are sent to it.
    SwitchToNormalStats();
    ChangeWeapon();
}

// Runs at each enabling and is undone by RemoveAll in OnDisable, so a gun that is put away does
// not react to swaps, holds or combos.
void Weapon::Subscribe()
{
    subscriptions_.Add(AutoAimCrosshairSignals::TargetAquired, this, &Weapon::ChangeTargetPosition);
    subscriptions_.Add(AutoAimCrosshairSignals::TargetInSight, this, &Weapon::ChangeTargetStatus);
    subscriptions_.Add(HoldOverdrive::OnHold, this, &Weapon::ManualReloading);
    subscriptions_.Add(PlayerPerks::onPerkUnlocked, this, &Weapon::UpdatePerkEffectOnWeapon);
    subscriptions_.Add(WeaponManager::OnWeaponSwap, this, &Weapon::SetGlobalDurabilityValue);
    subscriptions_.Add(WeaponManager::OnWeaponSwap, this, &Weapon::SetAutoAimEffieciency);
    subscriptions_.Add(WeaponManager::OnAkimbo, this, &Weapon::InAkimboStatsUpdate);
    subscriptions_.Add(WeaponManager::OnAkimboDisable, this, &Weapon::SwitchToNormalStats);
    subscriptions_.Add(ComboTiming::OnSuccess, this, &Weapon::EnterOwnComboMode);
    subscriptions_.Add(ComboTiming::OnEnd, this, &Weapon::LeaveOwnComboMode);
}

// levelIndex may come from a save file: out of range it is clamped, with a log line.
void Weapon::SelectLevel()
{
    if (levels.empty()) {
        currentLevel_ = nullptr;
        engine::Debug::LogError("Weapon '" + gameObject().name() + "': no level statistics");
        return;
    }
    const int count = static_cast<int>(levels.size());
    // Levels count from 1 while the vector counts from 0. With five levels, index 7 becomes 5 and
    // picks levels[4], and index 0 becomes 1 and picks levels[0].
    const int valid = engine::Mathf::Clamp(levelIndex, 1, count);
    if (valid != levelIndex) {
        engine::Debug::LogWarning("Weapon '" + gameObject().name() + "': level " + std::to_string(levelIndex) +
                                  " out of range, using level " + std::to_string(valid));
        levelIndex = valid;
    }
    currentLevel_ = levels[static_cast<size_t>(levelIndex - 1)];
}

// An index out of range is corrected in levelIndex itself, so reading the field afterwards gives
// the level in use.
void Weapon::SetLevelIndex(int index)
{
    levelIndex = index;
    SelectLevel();
}

// Perk bonuses start from scratch at each enabling, so none outlives a perk reset.
void Weapon::ApplyUnlockedPerks()
{
    fireRateModifier_ = 1.0f;
    damageModifier_ = 1.0f;
    for (PerkType perk : kAllPerks)
        if (IsUnlocked(perks, perk))
            UpdatePerkEffectOnWeapon(perk);
}

// Called for unlocked perks at enabling and again by the unlock event. The results are computed
// from configured values and not from the current ones, so applying a perk twice does not stack
// it.
void Weapon::UpdatePerkEffectOnWeapon(PerkType perkUnlocked)
{
    switch (perkUnlocked) {
    case PerkType::FastAR:
        if (currentWeaponType == WeaponType::AR)
            fireRateModifier_ = kFastARFireRateModifier;
        break;
    case PerkType::AccurateSMG:
        if (currentWeaponType == WeaponType::SMG) {
            spread_.SetCurrentMinSpread(minSpreadAngle * kAccurateSMGFactor);
            spread_.SetGrowth(spreadPower / angleToPixelRatio * kAccurateSMGFactor);
            SendCrosshairDefaults();
        }
        break;
    case PerkType::APPistol:
        if (currentWeaponType == WeaponType::Pistol)
            damageModifier_ = pistolDamageBuff;
        break;
    // Perks without a case change nothing here. BetterShells is handled in Shotgun's override, and
    // PistolSpec is looked up again at each shot.
    default:
        break;
    }
}

// A gun without an Item component counts as not lying on the ground, so it updates and fires
// normally.
bool Weapon::LiesOnGround() const
{
    const Item* item = itemWeapon_.Get();
    return item && item->onGround();
}

// Only a gun with an Item, off the ground and enabled, may raise the lock-on events. Others would
// change the aiming of a gun the player is not using.
void Weapon::UpdateLockOnStatus()
{
    if (!itemWeapon_ || LiesOnGround() || !isActiveAndEnabled())
        return;
    if (GameEvent* lockOnEvent = withLockOn ? OnEnableLockOn : OnDisableLockOn)
        lockOnEvent->Raise();
}

void Weapon::Update()
{
    // Past this check currentLevel_ is not null, which ReportRange and the shooting code rely on
    // when they read it directly.
    if (LiesOnGround() || !currentLevel_)
        return;
    if (crosshairPending_)
        RequestCrosshair();
    if (!callOnce_)
        FirstUpdateAfterEnabling();
    UpdateDelayToNextShot();
    // The range is worked out before the decision that uses it, and the trigger is handled before
    // the spread recovery, which asks whether the gun is firing.
    ReportRange();
    DecideFire();
    Firing.Raise(decision_.CanFire());
    PullTrigger();
    RecoverSpread();
    if (kick_.IsAnimating())
        AnimateWeaponMovement();
    // EjectCase sets hasFired_, and the casing sound waits until the gun may no longer fire. A
    // burst therefore ends in one sound, however many cases it ejected.
    if (!casingDropSoundName.empty() && hasFired_ && !decision_.CanFire()) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayDelayed(casingDropSoundName, lowDurabilitySource.Get(), casingSoundDelay, false, false);
        hasFired_ = false;
    }
}

// Runs once per enabling, to bring the HUD readouts and shared variables over to this gun.
void Weapon::FirstUpdateAfterEnabling()
{
    ShowAmmoCost(ammoCost_);
    ShowMagazine(static_cast<float>(magazine_.BulletInMag()));
    SetGlobalDurabilityValue();
    SetAutoAimEffieciency();
    callOnce_ = true;
}

// The crosshair manager may have none to give yet: then ask again next frame.
void Weapon::RequestCrosshair()
{
    SpreadCrosshair* crosshair = OnRequestCrosshair.Raise(timing_.HudSlot());
    if (!crosshair)
        return;
    crosshairPending_ = false;
    currentCrosshair_ = crosshair;
    crosshair->gameObject().SetActive(true);
    SendCrosshairDefaults();
    crosshair->ResetCrosshair();
}

SpreadCrosshair* Weapon::CurrentCrosshair() const
{
    return currentCrosshair_.Get();
}

// The spread is kept in degrees and the crosshair works in pixels: a minimum of 2 degrees at a
// ratio of 5 opens it by 10 pixels.
void Weapon::SendCrosshairDefaults()
{
    if (SpreadCrosshair* crosshair = currentCrosshair_.Get())
        crosshair->SetDefaultValue(angleToPixelRatio * spread_.CurrentMinSpread(), angleToPixelRatio * maxSpreadAngle);
}

// The challenges of both akimbo guns answer one press: each gun heeds only its own.
void Weapon::EnterOwnComboMode(const engine::GameObject& gun)
{
    if (&gun == &gameObject())
        SetInComboMode();
}

void Weapon::LeaveOwnComboMode(const engine::GameObject& gun)
{
    if (&gun == &gameObject())
        SetOutOfComboMode();
}

void Weapon::UpdateDelayToNextShot()
{
    // Uses deltaTime and not unscaledDeltaTime, so the wait between shots follows the game's time
    // scale, unlike the camera kick in Recoiler.
    timing_.CountDown(time().deltaTime, time().deltaTime);
}

// The second akimbo gun works out its range for its own automatic fire but reports none.
void Weapon::ReportRange()
{
    if (!AutoAimCrosshairSignals::current->Get())
        return;
    const bool tooFar = decision_.UpdateRange(transform().position(), currentLevel_->maxEffectiveRange);
    if (!timing_.IsSecondGun())
        InRange.Raise(tooFar);
}

void Weapon::DecideFire()
{
    // The target question is passed as a callable, so the signal is raised only if the decision
    // asks for it.
    decision_.Decide(TouchInputManager::Fire, TouchInputManager::autoFire, spread_.ControlRecoilAuto(),
                     [this] { return CanFireAtTarget.Raise(0.0f, timing_.HudSlot()); });
}

// Reloading, a reserve too low or a combo hold the trigger: with bullets in the magazine the
// firing sequence goes on. The reserve is asked before the combo, so an empty one is told
// (and the hands fall back to the pistol) in combo mode too. The second gun's first shot of
// a burst comes half a fire period after the trigger goes down.
void Weapon::PullTrigger()
{
    if (!decision_.CanFire()) {
        StopFiring();
        return;
    }
    if (magazine_.IsReloading() || !ReserveCovers(ammoCost_) || decision_.InComboMode()) {
        // With bullets still loaded, the firing state stays as it was; with an empty magazine, the
        // burst ends and the kick's trigger is released.
        if (magazine_.BulletInMag() <= 0)
            StopFiring();
        return;
    }
    const float period = fireRate * fireRateModifier_;
    if (timing_.IsSecondGun() && !timing_.SecondGunReady(period))
        return;
    // The next shot is scheduled even when Shoot found no free bullet, so an empty pool is asked
    // once per period and not on every frame.
    if (timing_.ShotDue()) {
        Shoot();
        ShowMagazine(static_cast<float>(magazine_.BulletInMag()));
        timing_.ScheduleNextShot(period);
    }
    // Reached between shots too, so the gun counts as firing for as long as the trigger is held,
    // and RecoverSpread sees that later in the same frame.
    timing_.KeepFiring();
}

void Weapon::StopFiring()
{
    timing_.StopFiring();
    kick_.ReleaseTrigger();
}

// Only asks whether the amount is available; UseReserve does the deducting after a shot. Without
// an AmmoManager the answer is false, and the error is logged once per gun.
bool Weapon::ReserveCovers(float amount)
{
    AmmoManager* reserve = AmmoManager::Instance();
    if (!reserve) {
        if (!reportedNoReserve_)
            engine::Debug::LogError("Weapon '" + gameObject().name() + "': no AmmoManager, the gun cannot fire");
        reportedNoReserve_ = true;
        return false;
    }
    return reserve->CanUseAmmo(amount);
}

// An akimbo pair recovers at a third of the rate.
void Weapon::RecoverSpread()
{
    const float divisor = timing_.IsPaired() ? kAkimboRecoveryDivisor : 1.0f;
    // When Recover reports no change, the crosshair is left alone too, which keeps its opening in
    // step with the angle.
    if (!spread_.Recover(TouchInputManager::autoFire, timing_.IsFiring(), minSpreadAngle, maxSpreadAngle, divisor))
        return;
    if (SpreadCrosshair* crosshair = currentCrosshair_.Get())
        crosshair->SetSpread(spreadDecreasePower / divisor);
}

void Weapon::Shoot()
{
    // Must come before ShotDamage, which reads the damageModifier_ set here.
    ApplyPistolSpecialisation();
    // A failed launch ends the shot, so it costs no ammo, wear, sound or recoil.
    if (!LaunchBullet(SpreadShotRotation(), ShotDamage()))
        return;
    CountMuzzleFlash();
    DefaultShooting();
    WearDurability();
}

// Worked out at each shot because slow motion can begin or end between two shots. With a buff of
// 1.5, the modifier is 2.0 in slow motion; outside it, 1.5 with APPistol and 1.0 without.
void Weapon::ApplyPistolSpecialisation()
{
    if (currentWeaponType != WeaponType::Pistol || !IsUnlocked(perks, PerkType::PistolSpec))
        return;
    if (TimeManager::inSlowMo)
        damageModifier_ = pistolDamageBuff + kPistolSpecSlowMotionBonus;
    else
        damageModifier_ = IsUnlocked(perks, PerkType::APPistol) ? pistolDamageBuff : 1.0f;
}

float Weapon::ShotDamage() const
{
    // Rounded to whole damage points: a modifier of 1.25 on 21 damage gives 26.25, which is dealt
    // as 26.
    return static_cast<float>(engine::Mathf::RoundToInt(damageModifier_ * static_cast<float>(currentLevel_->damage)));
}

// Without a fire point, the gun's own position and forward axis serve as the muzzle.
const engine::GameObject& Weapon::ShotOrigin() const
{
    const engine::GameObject* muzzle = firePoint.Get();
    return muzzle ? *muzzle : gameObject();
}

engine::Quaternion Weapon::SpreadShotRotation() const
{
    return engine::Quaternion::LookRotation(GetShotDirectionWithinSpread(ShotOrigin()));
}

// Every gun sets the range too: the pool's bullets keep whatever the last gun gave them.
bool Weapon::LaunchBullet(const engine::Quaternion& rotation, float damage)
{
    engine::GameObject* bullet = TakeBullet();
    if (!bullet)
        return false;
    bullet->transform().SetPositionAndRotation(ShotOrigin().transform().position(), rotation);
    if (Projectile* projectile = bullet->GetComponent<Projectile>()) {
        projectile->range = currentLevel_->maxEffectiveRange;
        projectile->speed = currentLevel_->bulletVelocity;
        projectile->gravityModifier = GravityModifier;
        projectile->damage = damage;
        projectile->forceMultiplier = forceMultiplier;
    }
    bullet->transform().SetLocalScale(engine::Vector3::one() * projectileSize);
    // Activation comes last, so the bullet is enabled with its position, scale and flight values
    // already set and not with those of its previous use.
    bullet->SetActive(true);
    return true;
}

// An empty pool fires nothing; said once per gun.
engine::GameObject* Weapon::TakeBullet()
{
    ObjectPooler* pool = objectPool_.Get();
    engine::GameObject* bullet = pool ? pool->GetPooledObject(bulletIndex) : nullptr;
    if (!bullet && !reportedEmptyPool_) {
        engine::Debug::LogWarning("Weapon '" + gameObject().name() + "': no free bullet in pool " +
                                  std::to_string(bulletIndex));
        reportedEmptyPool_ = true;
    }
    return bullet;
}

// With bulletNumberToFlash at 3, the flash plays on the third, sixth and ninth shot; at 1 or below
// it plays on each one.
void Weapon::CountMuzzleFlash()
{
    bulletCounter_ += 1.0f;
    if (bulletNumberToFlash <= bulletCounter_) {
        bulletCounter_ = 0.0f;
        PlayEffect(muzzleFlash.Get());
    }
}

void Weapon::PlayMuzzleFlash()
{
    PlayEffect(muzzleFlash.Get());
}

// Turns the muzzle's forward axis towards a random point by spread / 180 of the angle between
// them. That angle is at most 180 degrees, so the deviation stays within the spread: at 9 degrees
// the share is 0.05, which gives at most 9 degrees.
engine::Vector3 Weapon::GetShotDirectionWithinSpread(const engine::GameObject& shootTransform) const
{
    return engine::Vector3::Slerp(shootTransform.transform().forward(), world().random.insideUnitSphere(),
                                  spread_.CurSpreadAngle() / 180.0f);
}

// The part of a shot that Shotgun shares: it is called once for a whole load of pellets, so cost
// and recoil do not grow with their number. The spread grows after the launch and affects only
// later bullets.
void Weapon::DefaultShooting()
{
    AnnounceShot();
    OnTriggerStopTime.Raise();
    GrowSpread(!timing_.IsPaired() ? 1.0f
                                   : (currentWeaponType == WeaponType::SMG ? kAkimboSMGSpreadFactor : kAkimboSpreadFactor));
    UseSpecialMagazineBullet();
    UseReserve();
    PlayShotFeedback();
}

void Weapon::AnnounceShot()
{
    OnFireNonStatic.Invoke();
    OnFire.Raise();
}

void Weapon::UseReserve()
{
    if (AmmoManager* reserve = AmmoManager::Instance())
        reserve->UseAmmo(ammoCost_);
}

// The sounds, the camera and holder kick and the "Fire" state of one shot.
void Weapon::PlayShotFeedback()
{
    PlaySound(fireSoundName, fireSoundSource.Get());
    if (durability_.IsLowDurabilty())
        PlaySound(lowDurabiltySound, lowDurabilitySource.Get());
    // The second gun of a pair starts neither the camera kick nor the holder's trigger kick, but
    // it still plays its sounds and fire animation.
    if (!timing_.IsSecondGun()) {
        if (Recoiler* recoiler = Recoiler::Instance())
            recoiler->StartRecoil(recoilAmmountPerShot, recoilSpeed, recoilFOVAmount, weaponFOV);
        kick_.Kick(recoilAmmountTime);
    }
    kick_.StartAnimating();
    if (engine::Animator* model = animator.Get())
        model->Play(kFireState);
}

// The same growth goes to both sides in their own units: spread_ holds the power in degrees, and
// the crosshair takes it in pixels.
void Weapon::GrowSpread(float factor)
{
    spread_.Grow(factor, maxSpreadAngle);
    if (SpreadCrosshair* crosshair = currentCrosshair_.Get())
        crosshair->SetSpread(spreadPower * factor);
}

void Weapon::UseSpecialMagazineBullet()
{
    // A true result means the special magazine is finished. The HUD then returns from the raised
    // cost shown by ManualReloading to the gun's actual one.
    if (!magazine_.UseBullet())
        return;
    OnFinishSpecialMag.Raise();
    ShowAmmoCost(ammoCost_);
}

void Weapon::ShowMagazine(float value)
{
    AmmoManager* reserve = AmmoManager::Instance();
    if (!reserve)
        return;
    if (timing_.HudSlot() == 0)
        reserve->UpdateAmmoCountUI(value);
    else
        reserve->UpdateSecondAmmoCountUI(value);
}

void Weapon::ShowAmmoCost(float value)
{
    AmmoManager* reserve = AmmoManager::Instance();
    if (!reserve)
        return;
    if (timing_.HudSlot() == 0)
        reserve->UpdateAmmoCostUI(value);
    else
        reserve->UpdateSecondAmmoCostUI(value);
}

void Weapon::AnimateWeaponMovement()
{
    engine::GameObject* holder = weaponHolder_.Get();
    // While the time scale is zero the holder keeps its pose.
    if (!holder || time().timeScale == 0.0f)
        return;
    kick_.Animate(holder->transform(), time().deltaTime, recoilAnimationAmmountPerShot, rotationAmmountAnimation,
                  recoilAnimationSpeed);
}

void Weapon::LateUpdate()
{
    if (LiesOnGround())
        return;
    ReturnHolder();
}

void Weapon::ReturnHolder()
{
    if (engine::GameObject* holder = weaponHolder_.Get())
        kick_.Return(holder->transform(), time().deltaTime, recoilSpeed);
}

// The values are written before the event is raised, so listeners read this gun's durability and
// not the previous one's. A variable that is not set is skipped.
void Weapon::SetGlobalDurabilityValue()
{
    const bool mainHud = timing_.HudSlot() == 0;
    FloatVariable* shown = mainHud ? globalDurabilty : secondDurabilty;
    FloatVariable* shownMax = mainHud ? globalMaxDurabilty : secondMaxDurabilty;
    if (shown)
        shown->RuntimeValue = durability_.CurrentDurabilty();
    if (shownMax)
        shownMax->RuntimeValue = defaultDurabilty;
    OnDurabilitySet.Raise();
}

void Weapon::SetAutoAimEffieciency()
{
    if (AutoAimEfficiency && currentLevel_)
        AutoAimEfficiency->RuntimeValue = currentLevel_->autoAimEfficiency;
    OnAutoAimEfficiencySet.Raise();
}

void Weapon::InAkimboStatsUpdate()
{
    if (currentWeaponType != WeaponType::SMG)
        return;
    // Computed from the stored default and not from the current maximum, so repeated akimbo events
    // do not compound: 10 becomes 20 and stays 20.
    maxSpreadAngle = spread_.DefaultMaxSpread() * kAkimboSMGMaxSpreadFactor;
    SendCrosshairDefaults();
}

void Weapon::SwitchToNormalStats()
{
    if (currentWeaponType != WeaponType::SMG)
        return;
    maxSpreadAngle = spread_.DefaultMaxSpread();
    SendCrosshairDefaults();
}

// An empty name means the gun has no such sound and is skipped silently.
void Weapon::PlaySound(const std::string& name, engine::AudioSource* source)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && !name.empty())
        audio->PlayOneShot(name, source, false, false);
}

void Weapon::PreLoad()
{
    PlaySound(preloadSound, lowDurabilitySource.Get());
}

void Weapon::Cocking()
{
    PlaySound(cockingSound, lowDurabilitySource.Get());
}

void Weapon::EjectCase()
{
    hasFired_ = true;
    PlayEffect(shellParticle.Get());
}

// Ignored in slow motion, during the cool-down and while a reload is running, so holding again
// cannot restart the clip.
void Weapon::ManualReloading()
{
    if (TimeManager::inSlowMo || TimeManager::inCoolDown || magazine_.IsReloading())
        return;
    // The reserve must cover a full magazine, for example 30 for a magSize of 30. A gun with no
    // ammo cost skips the question.
    if (defaultAmmoCost != 0.0f && !ReserveCovers(static_cast<float>(magSize)))
        return;
    // For the HUD only: a cost of 1 is shown as 5, while ammoCost_ keeps its value.
    const float shownCost = defaultAmmoCost * kSpecialMagCostDisplayFactor;
    PlayReloadAnimation();
    ShowMagazine(0.0f);
    // The main gun of an akimbo pair leaves the event to its second gun, which answers the same hold.
    if (timing_.AkimboIndex() != AkimboTiming::kMainGun)
        OnManualReload.Raise();
    magazine_.StartReload();
    ShowAmmoCost(shownCost);
}

// Completes what ManualReloading began. The new magazine count is shown only if slow motion is on
// at this moment, and the animator returns to normal speed after the faster reload clip.
void Weapon::Reload()
{
    const bool inSlowMotion = TimeManager::inSlowMo;
    magazine_.FinishReload(inSlowMotion, magSize);
    if (inSlowMotion)
        ShowMagazine(static_cast<float>(magazine_.BulletInMag()));
    PlaySound(reloadSound, lowDurabilitySource.Get());
    SetReloadPlaybackSpeed(1.0f);
}

// Ends firing and reloading, then any special magazine. OnFinishSpecialMag is raised before the
// magazine is cleared, so its listeners run while it is still in.
void Weapon::ChangeWeapon()
{
    decision_.Stop();
    timing_.StopFiring();
    magazine_.StopReloading();
    if (!magazine_.SpecialMagIn())
        return;
    OnFinishSpecialMag.Raise();
    magazine_.EndSpecialMagazine();
}

void Weapon::UnloadWeapon()
{
    magazine_.LoadOneBullet();
    if (AmmoManager* reserve = AmmoManager::Instance())
        reserve->UpdateAmmoCountUI(1.0f);
}

// A free gun reloads faster.
void Weapon::PlayReloadAnimation()
{
    SetReloadPlaybackSpeed(defaultAmmoCost == 0.0f ? kFreeGunReloadSpeed : kReloadSpeed);
    if (engine::Animator* clips = animator.Get())
        clips->Play(RELOAD_ANIMATION, -1, 0.0f);
}

void Weapon::SetReloadPlaybackSpeed(float speed)
{
    if (engine::Animator* clips = animator.Get())
        clips->speed = speed;
}

// Low at a quarter, spent at zero (WeaponDurability).
void Weapon::WearDurability()
{
    // A default durability of zero marks a gun that never wears out.
    if (defaultDurabilty == 0.0f)
        return;
    switch (durability_.Wear(defaultDurabilty)) {
    case WeaponDurability::Stage::Spent:
        BecomeSpent();
        break;
    case WeaponDurability::Stage::Low:
        BecomeLowOnDurability();
        break;
    case WeaponDurability::Stage::Unchanged:
        break;
    }
    if (FloatVariable* shown = timing_.HudSlot() == 0 ? globalDurabilty : secondDurabilty)
        shown->RuntimeValue = durability_.CurrentDurabilty();
}

// Must run only once per gun, because the widening is added to minSpreadAngle itself. With a
// minimum of 2 and a maximum of 10 it becomes 5, and a second run would make it 8. The clamp keeps
// the minimum from passing the maximum.
void Weapon::BecomeLowOnDurability()
{
    // A gun that was free to fire now costs 1 per shot.
    ammoCost_ = defaultAmmoCost + 1.0f;
    if (currentLevel_)
        fireRate = currentLevel_->defaultFireRate + kLowDurabilityFireRatePenalty;
    minSpreadAngle = engine::Mathf::Clamp(minSpreadAngle + maxSpreadAngle * kLowDurabilitySpreadFactor, 0.0f,
                                          maxSpreadAngle);
    spread_.SetCurrentMinSpread(minSpreadAngle);
    if (SpreadCrosshair* crosshair = currentCrosshair_.Get())
        crosshair->SetDefaultValue(angleToPixelRatio * minSpreadAngle, angleToPixelRatio * maxSpreadAngle);
    ShowAmmoCost(ammoCost_);
    PlayDurabilityChange(yellowLaserParticle.Get());
}

// The drop is a delayed call, not a routine: it keeps its schedule if the gun is put away or
// its holder deactivated during the delay, so a spent gun is never left in the loadout.
void Weapon::BecomeSpent()
{
    PlayDurabilityChange(redlLaserParticle.Get());
    Invoke(&Weapon::DropWornOutWeapon, timeToSelfDestruction);
}

void Weapon::PlayDurabilityChange(engine::ParticleEffect* effect)
{
    PlayEffect(effect);
    PlaySound(durabiltyChangeSound, durabilityChangeSource.Get());
}

// Runs after the self-destruction delay, so it checks again where the gun is. One no longer held
// is removed from the loadout and destroyed, a held gun in the first HUD slot is dropped by the
// manager, and one in the second slot ends the akimbo pair.
void Weapon::DropWornOutWeapon()
{
    durability_.AllowSwap();
    WeaponManager* holder = WeaponManager::Instance();
    if (!holder || !IsHeld()) {
        // The loadout entry goes before the object is destroyed, so the manager is not left
        // listing a destroyed gun.
        if (const Item* item = GetComponent<Item>(); item && holder)
            holder->RemoveFromLoadout(*item);
        world().Destroy(&gameObject());
        return;
    }
    if (timing_.HudSlot() == 0) {
        holder->DropCurrentWeaponToDestroy();
        return;
    }
    if (holder->InAkimboMode())
        holder->DestroyAkimboWeapon();
    if (holder->index == 0)
        holder->dropDefaultPistol = true;
}

bool Weapon::IsHeld() const
{
    return isActiveAndEnabled() && !LiesOnGround();
}

} // namespace slowfire
