/*
 * Keeps one ammunition total through spending, pickups, refills and a perk, and tells the HUD
 * about it. Awake claims the single instance, OnEnable records the base capacity and sets the
 * starting amount, and Start links the HUD bar and applies a perk that is already unlocked.
 * Changes to the total end in PublishReserve, which copies it to savedAmmoLeft and raises
 * updateAmmo.
 */
#include "weapons/AmmoManager.h"

#include "core/FloatVariable.h"
#include "signals/GameManagerSignals.h"
#include "persistence/SaveTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "time/TimeManager.h"
#include "ui/NumberFormat.h"
#include "ui/PlayerAmmoBar.h"
#include "weapons/CatalogueSound.h"

#include <algorithm>
#include <cmath>

namespace slowfire {

namespace {
constexpr float kSlowMotionShotCostFactor = 8.0f;
constexpr float kSlowMotionPickupFactor = 4.0f;
constexpr float kFullReserve = -1.0f;
}

void AmmoManager::Awake()
{
    if (!ClaimInstance())
        return;
    if (!audioSource)
        audioSource = GetComponent<engine::AudioSource>();
    lifetime_.Add(PlayerPerks::onPerkUnlocked, this, &AmmoManager::OnPerkUnlocked);
}

void AmmoManager::OnEnable()
{
    defaultMaxAmmo = maxAmmo;
    StartWithAmmo();
}

void AmmoManager::Start()
{
    if (PlayerAmmoBar* bar = PlayerAmmoBar::Instance())
        bar->InitializeAmmoBar(
            *this, {updateAmmo, updateAmmoCost, updateSecondAmmoCost, updateAmmoCount, updateSecondAmmoCount}, maxAmmo);
    // Repeats the amount published on enable, now that the bar has been linked.
    PublishReserve();
    lifetime_.Add(GameManagerSignals::onRestartGame, this, &AmmoManager::ReffillAmmo);
    lifetime_.Add(GameManagerSignals::onContinueGame, this, &AmmoManager::ReffillAmmo);
    if (perks && perks->IsPerkUnlocked(PlayerPerks::PerkType::AmmoReserve))
        GrowForReservePerk();
}

void AmmoManager::StartWithAmmo()
{
    totalAmmo = SavedStartAmount();
    PublishReserve();
}

// The save is outside input: anything but a finite amount of 0 or more counts as "none saved".
float AmmoManager::SavedStartAmount() const
{
    if (!playerSave)
        return maxAmmo;
    const float saved = playerSave->savedTotalAmmo;
    if (std::isfinite(saved) && saved >= 0.0f)
        return saved;
    // The -1 marker for a full reserve is expected and passes without a warning; NaN compares
    // unequal to it and so does warn.
    if (saved != kFullReserve)
        engine::Debug::LogWarning("AmmoManager: saved ammunition " + FormatNumber(saved) +
                                  " is not an amount; the reserve starts full");
    return maxAmmo;
}

bool AmmoManager::CanUseAmmo(float amount)
{
    if (CanBuy(amount))
        return true;
    OnNoAmmo.Raise();
    return false;
}

void AmmoManager::UseAmmo(float amount)
{
    // A shot of 5 takes 40 in slow motion, and a reserve of 39 is then left whole.
    const float cost = TimeManager::inSlowMo ? amount * kSlowMotionShotCostFactor : amount;
    if (totalAmmo < cost)
        return;
    totalAmmo -= cost;
    PublishReserve();
}

void AmmoManager::AddAmmo(float amount)
{
    const float gain = TimeManager::inSlowMo ? amount * kSlowMotionPickupFactor : amount;
    // In slow motion a pickup of 10 is worth 40, so a reserve of 80 out of 100 stops at 100 and
    // the other 20 are lost.
    totalAmmo = std::min(totalAmmo + gain, maxAmmo);
    PublishReserve(amount);
    PlayCatalogueSound(audioSource.Get(), pickupAmmoSound);
}

void AmmoManager::ReffillAmmo()
{
    maxAmmo = defaultMaxAmmo;
    totalAmmo = defaultMaxAmmo;
    PublishReserve();
}

void AmmoManager::OnPerkUnlocked(PlayerPerks::PerkType perk)
{
    if (perk != PlayerPerks::PerkType::AmmoReserve)
        return;
    AddAmmo(kReservePerkBonus);
    GrowForReservePerk();
}

void AmmoManager::GrowForReservePerk()
{
    // Computed from the base capacity rather than added to maxAmmo, so a repeated call does not
    // stack the bonus.
    maxAmmo = defaultMaxAmmo + kReservePerkBonus;
    PublishReserve();
}

void AmmoManager::PublishReserve(float added)
{
    if (savedAmmoLeft)
        savedAmmoLeft->RuntimeValue = totalAmmo;
    updateAmmo.Raise(totalAmmo, maxAmmo, added);
}

} // namespace slowfire
