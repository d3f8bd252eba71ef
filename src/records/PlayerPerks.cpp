#include "records/PlayerPerks.h"

#include <algorithm>

namespace slowfire {

void PlayerPerks::UnlockPerk(PerkType perkType)
{
    if (IsPerkUnlocked(perkType))
        return;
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
