#include "progression/UIPerkScreen.h"

#include "platform/core/Log.h"
#include "records/PlayerPerks.h"

namespace slowfire {

void UIPerkScreen::ChoosePerk(int perkType)
{
    if (!PlayerPerks::IsPerkType(perkType)) {
        engine::Debug::LogError("UIPerkScreen: no perk type " + std::to_string(perkType));
        return;
    }
    if (perks)
        perks->UnlockPerk(static_cast<PlayerPerks::PerkType>(perkType));
    OnPerkUnlocked.Raise();
}

} // namespace slowfire
