#pragma once
#include "platform/core/Asset.h"
#include "platform/core/Event.h"

#include <string_view>
#include <vector>

namespace slowfire {

// The perks owned in the run (shared asset). Emptied whenever the asset is loaded; the save
// record puts the owned perks back.
class PlayerPerks final : public engine::Asset {
public:
    enum class PerkType {
        HealthBox = 0,
        ExplosiveDeath = 1,
        PiercingShot = 2,
        FastAR = 3,
        AccurateSMG = 4,
        BetterShells = 5,
        APPistol = 6,
        PistolSpec = 7,
        AmmoReserve = 8,
        MaxHealthBonus = 9,
    };
    // A number that names a perk type (saved perks are numbers).
    static bool IsPerkType(int value) { return value >= 0 && value <= static_cast<int>(PerkType::MaxHealthBonus); }
    // The enumeration name of a perk number ("HealthBox"); empty for a number that names none.
    static std::string_view PerkName(int value);

    void OnAfterDeserialize() override { unlockedPerkTypeList.clear(); }

    // Owning a perk twice does nothing; a new one raises onPerkUnlocked, then onSavePerks.
    void UnlockPerk(PerkType perkType);
    bool IsPerkUnlocked(PerkType perkType) const;
    std::vector<PerkType>& UnlockedPerkTypeList() { return unlockedPerkTypeList; }

    static inline engine::Event<PerkType> onPerkUnlocked;
    static inline engine::Event<> onSavePerks;

    template <class Visitor>
    void Reflect(Visitor&)
    {
    }

private:
    std::vector<PerkType> unlockedPerkTypeList;
};

} // namespace slowfire
