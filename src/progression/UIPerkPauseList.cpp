#include "progression/UIPerkPauseList.h"

#include "platform/ui/Text.h"
#include "signals/GameManagerSignals.h"

namespace slowfire {

// The pause screen first opens after perks may have been taken (or restored from the save):
// the list starts from what is owned.
void UIPerkPauseList::Awake()
{
    subs_.Add(PlayerPerks::onPerkUnlocked, this,
              static_cast<void (UIPerkPauseList::*)(PlayerPerks::PerkType)>(&UIPerkPauseList::UpdatePerkList));
    subs_.Add(GameManagerSignals::onGameOver, this,
              static_cast<void (UIPerkPauseList::*)()>(&UIPerkPauseList::UpdatePerkList));
    UpdatePerkList();
}

void UIPerkPauseList::UpdatePerkList(PlayerPerks::PerkType)
{
    UpdatePerkList();
}

// A number that names no perk (from an old save) is left out.
void UIPerkPauseList::UpdatePerkList()
{
    if (!perks || !perkList)
        return;
    std::string& text = perkList->text;
    text.clear();
    for (const PlayerPerks::PerkType perk : perks->UnlockedPerkTypeList()) {
        const std::string_view name = PlayerPerks::PerkName(static_cast<int>(perk));
        if (name.empty())
            continue;
        text += "- ";
        text += name;
        text += '\n';
    }
}

} // namespace slowfire
