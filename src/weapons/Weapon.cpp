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
constexpr float kHolderRestDistance = 0.05f;
constexpr float kSameRotationDot = 0.999999f;
constexpr float kReloadSpeed = 8.0f;
constexpr float kFreeGunReloadSpeed = 5.0f;
constexpr const char* kFireState = "Fire";
constexpr float kLowDurabilityFraction = 0.25f;
constexpr float kLowDurabilityFireRatePenalty = 0.01f;
constexpr float kLowDurabilitySpreadFactor = 0.3f;

constexpr std::array kAllPerks = {
    PlayerPerks::PerkType::HealthBox,   PlayerPerks::PerkType::ExplosiveDeath, PlayerPerks::PerkType::PiercingShot,
    PlayerPerks::PerkType::FastAR,      PlayerPerks::PerkType::AccurateSMG,    PlayerPerks::PerkType::BetterShells,
    PlayerPerks::PerkType::APPistol,    PlayerPerks::PerkType::PistolSpec,     PlayerPerks::PerkType::AmmoReserve,
    PlayerPerks::PerkType::MaxHealthBonus,
};

bool IsUnlocked(const PlayerPerks* perks, PlayerPerks::PerkType perk)
{
    return perks && perks->IsPerkUnlocked(perk);
}

// A sound of the catalogue; an empty name is no sound.
void PlaySound(const std::string& name, engine::AudioSource* source)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && !name.empty())
        audio->PlayOneShot(name, source, false, false);
}

void PlayClip(engine::AudioClip* clip, engine::AudioSource* source)
{
    if (clip && source)
        source->PlayOneShot(clip);
}

void PlayEffect(engine::ParticleEffect* effect)
{
    if (effect)
        effect->Play();
}

} // namespace

void Weapon::OnEnable()
{
    if (!ItemWeapon)
        ItemWeapon = GetComponent<Item>();
    Subscribe();
    callOnce = false;
    crosshairPending_ = true;
    SelectLevel();
    curSpreadAngle = minSpreadAngle;
    spreadAngleAmmount = spreadPower / angleToPixelRatio;
    spreadAngleDecreaseAmmount = spreadDecreasePower / angleToPixelRatio;
    currentMinSpread = minSpreadAngle;
    SetReloadPlaybackSpeed(1.0f);
    ApplyUnlockedPerks();
    akimboIndex = 0;
    inComboMode = false;
    bulletInMag = 0;
    defaultMaxSpread = maxSpreadAngle;
    UpdateLockOnStatus();
}

void Weapon::Start()
{
    currentRotation = engine::Quaternion::identity();
    objectPool = GetComponent<ObjectPooler>();
    if (WeaponManager* holder = WeaponManager::Instance()) {
        weaponHolder = &holder->gameObject();
        currentPosition = holder->transform().localPosition();
    }
    currentDurabilty = defaultDurabilty;
    _ammoCost = defaultAmmoCost;
    if (currentLevel)
        fireRate = currentLevel->defaultFireRate;
    if (engine::GameObject* smoke = gunSmokeDepleted.Get())
        smoke->SetActive(false);
    UpdateLockOnStatus();
}

void Weapon::OnDisable()
{
    Unsubscribe();
    if (SpreadCrosshair* crosshair = currentCrosshair.Get())
        crosshair->gameObject().SetActive(false);
    currentCrosshair.Reset();
    SwitchToNormalStats();
    ChangeWeapon();
}

void Weapon::Subscribe()
{
    AutoAimCrosshairSignals::TargetAquired.Add(this, &Weapon::ChangeTargetPosition);
    AutoAimCrosshairSignals::TargetInSight.Add(this, &Weapon::ChangeTargetStatus);
    HoldOverdrive::OnHold.Add(this, &Weapon::ManualReloading);
    PlayerPerks::onPerkUnlocked.Add(this, &Weapon::UpdatePerkEffectOnWeapon);
    WeaponManager::OnWeaponSwap.Add(this, &Weapon::SetGlobalDurabilityValue);
    WeaponManager::OnWeaponSwap.Add(this, &Weapon::SetAutoAimEffieciency);
    WeaponManager::OnAkimbo.Add(this, &Weapon::InAkimboStatsUpdate);
    WeaponManager::OnAkimboDisable.Add(this, &Weapon::SwitchToNormalStats);
    ComboTiming::OnSuccess.Add(this, &Weapon::SetInComboMode);
    ComboTiming::OnEnd.Add(this, &Weapon::SetOutOfComboMode);
}

void Weapon::Unsubscribe()
{
    AutoAimCrosshairSignals::TargetAquired.Remove(this, &Weapon::ChangeTargetPosition);
    AutoAimCrosshairSignals::TargetInSight.Remove(this, &Weapon::ChangeTargetStatus);
    HoldOverdrive::OnHold.Remove(this, &Weapon::ManualReloading);
    PlayerPerks::onPerkUnlocked.Remove(this, &Weapon::UpdatePerkEffectOnWeapon);
    WeaponManager::OnWeaponSwap.Remove(this, &Weapon::SetGlobalDurabilityValue);
    WeaponManager::OnWeaponSwap.Remove(this, &Weapon::SetAutoAimEffieciency);
    WeaponManager::OnAkimbo.Remove(this, &Weapon::InAkimboStatsUpdate);
    WeaponManager::OnAkimboDisable.Remove(this, &Weapon::SwitchToNormalStats);
    ComboTiming::OnSuccess.Remove(this, &Weapon::SetInComboMode);
    ComboTiming::OnEnd.Remove(this, &Weapon::SetOutOfComboMode);
}

// levelIndex may come from a save file: out of range it is clamped, with a log line.
void Weapon::SelectLevel()
{
    if (levels.empty()) {
        currentLevel = nullptr;
        engine::Debug::LogError("Weapon '" + gameObject().name() + "': no level statistics");
        return;
    }
    const int count = static_cast<int>(levels.size());
    const int valid = engine::Mathf::Clamp(levelIndex, 1, count);
    if (valid != levelIndex) {
        engine::Debug::LogWarning("Weapon '" + gameObject().name() + "': level " + std::to_string(levelIndex) +
                                  " out of range, using level " + std::to_string(valid));
        levelIndex = valid;
    }
    currentLevel = levels[static_cast<size_t>(levelIndex - 1)];
}

// Perk bonuses start from scratch at each enabling, so none outlives a perk reset.
void Weapon::ApplyUnlockedPerks()
{
    fireRateModifier = 1.0f;
    damageModifier = 1.0f;
    for (PerkType perk : kAllPerks)
        if (IsUnlocked(perks, perk))
            UpdatePerkEffectOnWeapon(perk);
}

void Weapon::UpdatePerkEffectOnWeapon(PerkType perkUnlocked)
{
    switch (perkUnlocked) {
    case PerkType::FastAR:
        if (currentWeaponType == WeaponType::AR)
            fireRateModifier = kFastARFireRateModifier;
        break;
    case PerkType::AccurateSMG:
        if (currentWeaponType == WeaponType::SMG) {
            currentMinSpread = minSpreadAngle * kAccurateSMGFactor;
            spreadAngleAmmount = spreadPower / angleToPixelRatio * kAccurateSMGFactor;
            SendCrosshairDefaults();
        }
        break;
    case PerkType::APPistol:
        if (currentWeaponType == WeaponType::Pistol)
            damageModifier = pistolDamageBuff;
        break;
    default:
        break;
    }
}

bool Weapon::LiesOnGround() const
{
    const Item* item = ItemWeapon.Get();
    return item && item->onGround();
}

void Weapon::UpdateLockOnStatus()
{
    if (!ItemWeapon || LiesOnGround() || !isActiveAndEnabled())
        return;
    if (GameEvent* lockOnEvent = withLockOn ? OnEnableLockOn : OnDisableLockOn)
        lockOnEvent->Raise();
}

void Weapon::Update()
{
    if (LiesOnGround() || !currentLevel)
        return;
    if (crosshairPending_)
        RequestCrosshair();
    if (!callOnce)
        FirstUpdateAfterEnabling();
    UpdateDelayToNextShot();
    ReportRange();
    DecideFire();
    Firing.Raise(canFire);
    PullTrigger();
    RecoverSpread();
    if (isAnimating)
        AnimateWeaponMovement();
    if (!casingDropSoundName.empty() && hasFired && !canFire) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayDelayed(casingDropSoundName, lowDurabilitySource.Get(), casingSoundDelay, false, false);
        hasFired = false;
    }
}

void Weapon::FirstUpdateAfterEnabling()
{
    ShowAmmoCost(_ammoCost);
    ShowMagazine(static_cast<float>(bulletInMag));
    SetGlobalDurabilityValue();
    SetAutoAimEffieciency();
    callOnce = true;
}

// The crosshair manager may have none to give yet: then ask again next frame.
void Weapon::RequestCrosshair()
{
    SpreadCrosshair* crosshair = OnRequestCrosshair.Raise(std::max(akimboIndex - 1, 0));
    if (!crosshair)
        return;
    crosshairPending_ = false;
    currentCrosshair = crosshair;
    crosshair->gameObject().SetActive(true);
    SendCrosshairDefaults();
    crosshair->ResetCrosshair();
}

void Weapon::SendCrosshairDefaults()
{
    if (SpreadCrosshair* crosshair = currentCrosshair.Get())
        crosshair->SetDefaultValue(angleToPixelRatio * currentMinSpread, angleToPixelRatio * maxSpreadAngle);
}

void Weapon::UpdateDelayToNextShot()
{
    const float dt = time().deltaTime;
    if (shootTime > 0.0f)
        shootTime -= dt;
    if (akimboShootTime > 0.0f)
        akimboShootTime -= dt;
}

// The second akimbo gun works out its range for its own automatic fire but reports none.
void Weapon::ReportRange()
{
    if (!AutoAimCrosshairSignals::current->Get())
        return;
    const engine::GameObject* target = currentTarget.Get();
    const bool tooFar = target && engine::Vector3::Distance(transform().position(), target->transform().position()) >=
                                      currentLevel->maxEffectiveRange;
    isInRange = !tooFar;
    if (akimboIndex != 2)
        InRange.Raise(tooFar);
}

void Weapon::DecideFire()
{
    const bool firePressed = TouchInputManager::Fire;
    if (TouchInputManager::autoFire && targetInSight && isInRange && !controlRecoilAuto)
        canFire = CanFireAtTarget.Raise(0.0f, std::max(akimboIndex - 1, 0)) || firePressed;
    else
        canFire = firePressed;
}

void Weapon::PullTrigger()
{
    if (!canFire) {
        isFiring = false;
        recoilLerpCoefficient = 0.0f;
        return;
    }
    if (isReloading || inComboMode || !ReserveCovers(_ammoCost)) {
        if (bulletInMag <= 0) {
            isFiring = false;
            recoilLerpCoefficient = 0.0f;
        }
        return;
    }
    // Adding the period to a timer that may be negative keeps the average rate over uneven frames.
    const float period = fireRate * fireRateModifier;
    if (akimboIndex == 2) {
        FireFromAkimboSecondHand(period);
        return;
    }
    if (shootTime <= 0.0f) {
        Shoot();
        ShowMagazine(static_cast<float>(bulletInMag));
        shootTime += period;
    }
    isFiring = true;
}

// The second gun's first shot of a burst comes half a fire period after the trigger goes down.
void Weapon::FireFromAkimboSecondHand(float period)
{
    if (akimboShootTime <= 0.0f && !isFiring) {
        isFiring = true;
        akimboShootTime += period * 0.5f;
    }
    if (akimboShootTime <= 0.0f && isFiring) {
        if (shootTime <= 0.0f) {
            Shoot();
            ShowMagazine(static_cast<float>(bulletInMag));
            shootTime += period;
        }
        isFiring = true;
    }
}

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

void Weapon::RecoverSpread()
{
    if (!TouchInputManager::autoFire) {
        if (!isFiring && curSpreadAngle > minSpreadAngle)
            RecoveryStep();
        return;
    }
    if ((!isFiring && curSpreadAngle > minSpreadAngle) || curSpreadAngle >= maxSpreadAngle)
        controlRecoilAuto = true;
    if (controlRecoilAuto) {
        RecoveryStep();
        if (curSpreadAngle <= minSpreadAngle)
            controlRecoilAuto = false;
    }
}

// Per frame, not per second.
void Weapon::RecoveryStep()
{
    const float divisor = akimboIndex >= 1 ? kAkimboRecoveryDivisor : 1.0f;
    curSpreadAngle = engine::Mathf::Clamp(curSpreadAngle + spreadAngleDecreaseAmmount / divisor, currentMinSpread,
                                          std::max(currentMinSpread, maxSpreadAngle));
    if (SpreadCrosshair* crosshair = currentCrosshair.Get())
        crosshair->SetSpread(spreadDecreasePower / divisor);
}

void Weapon::Shoot()
{
    if (currentWeaponType == WeaponType::Pistol && IsUnlocked(perks, PerkType::PistolSpec)) {
        if (TimeManager::inSlowMo)
            damageModifier = pistolDamageBuff + kPistolSpecSlowMotionBonus;
        else
            damageModifier = IsUnlocked(perks, PerkType::APPistol) ? pistolDamageBuff : 1.0f;
    }
    engine::GameObject* bullet = TakeBullet();
    if (!bullet)
        return;
    const engine::GameObject* muzzle = firePoint.Get();
    const engine::GameObject& shotOrigin = muzzle ? *muzzle : gameObject();
    bullet->transform().SetPositionAndRotation(shotOrigin.transform().position(), shotOrigin.transform().rotation());
    if (Projectile* projectile = bullet->GetComponent<Projectile>()) {
        projectile->range = currentLevel->maxEffectiveRange;
        projectile->speed = currentLevel->bulletVelocity;
        projectile->gravityModifier = GravityModifier;
        projectile->damage = static_cast<float>(
            engine::Mathf::RoundToInt(damageModifier * static_cast<float>(currentLevel->damage)));
        projectile->forceMultiplier = forceMultiplier;
    }
    bullet->transform().SetLocalScale(engine::Vector3::one() * projectileSize);
    bullet->transform().SetRotation(engine::Quaternion::LookRotation(GetShotDirectionWithinSpread(shotOrigin)));
    bullet->SetActive(true);

    bulletCounter += 1.0f;
    if (bulletNumberToFlash <= bulletCounter) {
        bulletCounter = 0.0f;
        PlayEffect(muzzleFlash.Get());
    }
    DefaultShooting();
    WearDurability();
}

// An empty pool fires nothing; said once per gun.
engine::GameObject* Weapon::TakeBullet()
{
    ObjectPooler* pool = objectPool.Get();
    engine::GameObject* bullet = pool ? pool->GetPooledObject(bulletIndex) : nullptr;
    if (!bullet && !reportedEmptyPool_) {
        engine::Debug::LogWarning("Weapon '" + gameObject().name() + "': no free bullet in pool " +
                                  std::to_string(bulletIndex));
        reportedEmptyPool_ = true;
    }
    return bullet;
}

engine::Vector3 Weapon::GetShotDirectionWithinSpread(const engine::GameObject& shootTransform) const
{
    return engine::Vector3::Slerp(shootTransform.transform().forward(), world().random.insideUnitSphere(),
                                  curSpreadAngle / 180.0f);
}

void Weapon::DefaultShooting()
{
    OnFireNonStatic.Invoke();
    OnFire.Raise();
    OnTriggerStopTime.Raise();
    GrowSpread(akimboIndex <= 0 ? 1.0f
                                : (currentWeaponType == WeaponType::SMG ? kAkimboSMGSpreadFactor : kAkimboSpreadFactor));
    UseSpecialMagazineBullet();
    if (AmmoManager* reserve = AmmoManager::Instance())
        reserve->UseAmmo(_ammoCost);
    PlaySound(fireSoundName, fireSoundSource.Get());
    if (isLowDurabilty)
        PlaySound(lowDurabiltySound, lowDurabilitySource.Get());
    if (akimboIndex != 2) {
        if (Recoiler* recoiler = Recoiler::Instance())
            recoiler->StartRecoil(recoilAmmountPerShot, recoilSpeed, recoilFOVAmount, weaponFOV);
        recoilTime = recoilAmmountTime;
    }
    isAnimating = true;
    if (engine::Animator* model = animator.Get())
        model->Play(kFireState);
}

void Weapon::GrowSpread(float factor)
{
    curSpreadAngle += spreadAngleAmmount * factor;
    if (SpreadCrosshair* crosshair = currentCrosshair.Get())
        crosshair->SetSpread(spreadPower * factor);
    curSpreadAngle =
        engine::Mathf::Clamp(curSpreadAngle, currentMinSpread, std::max(currentMinSpread, maxSpreadAngle));
}

void Weapon::UseSpecialMagazineBullet()
{
    if (bulletInMag <= 0)
        return;
    const bool lastBullet = bulletInMag == 1;
    bulletInMag -= 1;
    if (!lastBullet || !SpecialMagIn)
        return;
    SpecialMagIn = false;
    OnFinishSpecialMag.Raise();
    ShowAmmoCost(_ammoCost);
}

void Weapon::ShowMagazine(float value)
{
    AmmoManager* reserve = AmmoManager::Instance();
    if (!reserve)
        return;
    if (akimboIndex <= 1)
        reserve->UpdateAmmoCountUI(value);
    else
        reserve->UpdateSecondAmmoCountUI(value);
}

void Weapon::ShowAmmoCost(float value)
{
    AmmoManager* reserve = AmmoManager::Instance();
    if (!reserve)
        return;
    if (akimboIndex <= 1)
        reserve->UpdateAmmoCostUI(value);
    else
        reserve->UpdateSecondAmmoCostUI(value);
}

void Weapon::AnimateWeaponMovement()
{
    engine::GameObject* holder = weaponHolder.Get();
    if (!holder || time().timeScale == 0.0f || recoilTime <= 0.0f)
        return;
    const float dt = time().deltaTime;
    engine::Transform& placement = holder->transform();
    recoilLerpCoefficient = engine::Mathf::Clamp01(recoilLerpCoefficient + recoilAnimationSpeed * dt);
    const engine::Vector3 position = placement.localPosition();
    placement.SetLocalPosition(
        engine::Vector3::Slerp(position, position + recoilAnimationAmmountPerShot, recoilLerpCoefficient));
    const engine::Quaternion rotation = placement.localRotation();
    placement.SetLocalRotation(engine::Quaternion::Slerp(
        rotation, rotation * engine::Quaternion::Euler(rotationAmmountAnimation), recoilLerpCoefficient));
    recoilTime = std::max(recoilTime - dt, 0.0f);
}

void Weapon::LateUpdate()
{
    if (LiesOnGround())
        return;
    ReturnHolder();
}

// Only the position part of a kick shows: the rotation is set back at once unless the
// position is still easing home.
void Weapon::ReturnHolder()
{
    engine::GameObject* holder = weaponHolder.Get();
    if (!holder)
        return;
    engine::Transform& placement = holder->transform();
    const float dt = time().deltaTime;
    if (recoilTime == 0.0f && engine::Vector3::Distance(placement.localPosition(), currentPosition) > kHolderRestDistance) {
        placement.SetLocalPosition(
            engine::Vector3::SmoothDamp(placement.localPosition(), currentPosition, _velocity, dt * recoilSpeed, dt));
        placement.SetLocalRotation(engine::Quaternion::Slerp(placement.localRotation(), currentRotation, dt * recoilSpeed));
        return;
    }
    if (engine::Quaternion::Dot(placement.localRotation(), currentRotation) <= kSameRotationDot)
        placement.SetLocalRotation(currentRotation);
}

void Weapon::SetGlobalDurabilityValue()
{
    FloatVariable* shown = akimboIndex <= 1 ? globalDurabilty : secondDurabilty;
    FloatVariable* shownMax = akimboIndex <= 1 ? globalMaxDurabilty : secondMaxDurabilty;
    if (shown)
        shown->RuntimeValue = currentDurabilty;
    if (shownMax)
        shownMax->RuntimeValue = defaultDurabilty;
    OnDurabilitySet.Raise();
}

void Weapon::SetAutoAimEffieciency()
{
    if (AutoAimEfficiency && currentLevel)
        AutoAimEfficiency->RuntimeValue = currentLevel->autoAimEfficiency;
    OnAutoAimEfficiencySet.Raise();
}

void Weapon::InAkimboStatsUpdate()
{
    if (currentWeaponType != WeaponType::SMG)
        return;
    maxSpreadAngle = defaultMaxSpread * kAkimboSMGMaxSpreadFactor;
    SendCrosshairDefaults();
}

void Weapon::SwitchToNormalStats()
{
    if (currentWeaponType != WeaponType::SMG)
        return;
    maxSpreadAngle = defaultMaxSpread;
    SendCrosshairDefaults();
}

void Weapon::ChangeTargetPosition(const TargetList& targets)
{
    if (!targets.empty())
        currentTarget = targets.front();
}

void Weapon::PreLoad()
{
    PlayClip(preloadSound, lowDurabilitySource.Get());
}

void Weapon::Cocking()
{
    PlayClip(cockingSound, lowDurabilitySource.Get());
}

void Weapon::EjectCase()
{
    hasFired = true;
    PlayEffect(shellParticle.Get());
}

void Weapon::ManualReloading()
{
    if (TimeManager::inSlowMo || TimeManager::inCoolDown || isReloading)
        return;
    if (defaultAmmoCost != 0.0f && !ReserveCovers(static_cast<float>(magSize)))
        return;
    const float shownCost = defaultAmmoCost * kSpecialMagCostDisplayFactor;
    PlayReloadAnimation();
    ShowMagazine(0.0f);
    // The main gun of an akimbo pair leaves the event to its second gun, which answers the same hold.
    if (akimboIndex != 1)
        OnManualReload.Raise();
    isReloading = true;
    SpecialMagIn = true;
    ShowAmmoCost(shownCost);
}

void Weapon::Reload()
{
    if (TimeManager::inSlowMo) {
        bulletInMag = magSize;
        ShowMagazine(static_cast<float>(bulletInMag));
    }
    isReloading = false;
    PlayClip(reloadSound, lowDurabilitySource.Get());
    SetReloadPlaybackSpeed(1.0f);
}

void Weapon::ChangeWeapon()
{
    canFire = false;
    isFiring = false;
    isReloading = false;
    if (!SpecialMagIn)
        return;
    OnFinishSpecialMag.Raise();
    bulletInMag = 0;
    SpecialMagIn = false;
}

void Weapon::UnloadWeapon()
{
    isReloading = false;
    bulletInMag = 1;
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

// One point per shot; low at a quarter, spent at zero. Each stage is entered once per gun.
void Weapon::WearDurability()
{
    if (defaultDurabilty == 0.0f)
        return;
    if (currentDurabilty > 0.0f)
        currentDurabilty -= 1.0f;
    if (!isNoDurabilty && currentDurabilty <= 0.0f)
        BecomeSpent();
    else if (!isLowDurabilty && currentDurabilty <= defaultDurabilty * kLowDurabilityFraction)
        BecomeLowOnDurability();
    if (FloatVariable* shown = akimboIndex <= 1 ? globalDurabilty : secondDurabilty)
        shown->RuntimeValue = currentDurabilty;
}

void Weapon::BecomeLowOnDurability()
{
    _ammoCost = defaultAmmoCost + 1.0f;
    if (currentLevel)
        fireRate = currentLevel->defaultFireRate + kLowDurabilityFireRatePenalty;
    minSpreadAngle = engine::Mathf::Clamp(minSpreadAngle + maxSpreadAngle * kLowDurabilitySpreadFactor, 0.0f,
                                          maxSpreadAngle);
    currentMinSpread = minSpreadAngle;
    if (SpreadCrosshair* crosshair = currentCrosshair.Get())
        crosshair->SetDefaultValue(angleToPixelRatio * minSpreadAngle, angleToPixelRatio * maxSpreadAngle);
    ShowAmmoCost(_ammoCost);
    PlayDurabilityChange(yellowLaserParticle.Get());
    isLowDurabilty = true;
}

// The drop is a delayed call, not a routine: it keeps its schedule if the gun is put away or
// its holder deactivated during the delay, so a spent gun is never left in the loadout.
void Weapon::BecomeSpent()
{
    canSwap = false;
    PlayDurabilityChange(redlLaserParticle.Get());
    Invoke(&Weapon::DropWornOutWeapon, timeToSelfDestruction);
    isNoDurabilty = true;
}

void Weapon::PlayDurabilityChange(engine::ParticleEffect* effect)
{
    PlayEffect(effect);
    PlaySound(durabiltyChangeSound, durabilityChangeSource.Get());
}

void Weapon::DropWornOutWeapon()
{
    canSwap = true;
    WeaponManager* holder = WeaponManager::Instance();
    if (!holder || !IsHeld()) {
        world().Destroy(&gameObject());
        return;
    }
    if (akimboIndex <= 1) {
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
