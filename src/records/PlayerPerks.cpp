/*
 * Adds perks to the owned list without duplicates, announces each addition, and maps perk numbers
 * to names.
 */
#include "records/PlayerPerks.h"

#include <algorithm>

namespace slowfire {

namespace {

// Indexed by the PerkType value, so the order must match the enumeration.
constexpr std::string_view kPerkNames[] = {"HealthBox",   "ExplosiveDeath", "PiercingShot", "FastAR",      "AccurateSMG",
                                           "BetterShells", "APPistol",       "PistolSpec",   "AmmoReserve", "MaxHealthBonus"};

} // namespace

std::string_view PlayerPerks::PerkName(int value)
{
    return IsPerkType(value) ? kPerkNames[value] : std::string_view{};
}

void PlayerPerks::UnlockPerk(PerkType perkType)
{
    if (IsPerkUnlocked(perkType))
        return;
    // Stored before either event is raised, so listeners already see the perk as owned.
    unlockedPerkTypeList.push_back(perkType);
    onPerkUnlocked.Raise(perkType);
    onSavePerks.Raise();
}

bool PlayerPerks::IsPerkUnlocked(PerkType perkType) const
{
    return std::find(unlockedPerkTypeList.begin(), unlockedPerkTypeList.end(), perkType) !=
           unlockedPerkTypeList.end();
}

} // namespace slowfire
