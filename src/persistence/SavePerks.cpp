#include "persistence/SavePerks.h"

#include "persistence/SaveTemplate.h"
#include "platform/core/Log.h"
#include "records/PlayerPerks.h"
#include "signals/GameManagerSignals.h"

namespace slowfire {

void SavePerks::Awake()
{
    subs_.Add(PlayerPerks::onSavePerks, this, &SavePerks::SavePlayerPerk);
    subs_.Add(SaveTemplate::onLoad, this, &SavePerks::LoadPlayerPerk);
    subs_.Add(GameManagerSignals::onGameOver, this, &SavePerks::ResetPerks);
    // The game controller reads the record at its own creation, which may come before this one.
    if (save && save->loadedOnce())
        LoadPlayerPerk();
}

bool SavePerks::Ready() const
{
    if (save && perks)
        return true;
    engine::Debug::LogError("SavePerks: no save record or perks set");
    return false;
}

void SavePerks::SavePlayerPerk()
{
    if (!Ready())
        return;
    save->savedPerks.clear();
    for (const PlayerPerks::PerkType perk : perks->UnlockedPerkTypeList())
        save->savedPerks.push_back(static_cast<int>(perk));
    save->Save();
}

// The record's list was checked at load: every entry names a perk.
void SavePerks::LoadPlayerPerk()
{
    if (!Ready())
        return;
    std::vector<PlayerPerks::PerkType>& owned = perks->UnlockedPerkTypeList();
    owned.clear();
    for (const int perk : save->savedPerks)
        owned.push_back(static_cast<PlayerPerks::PerkType>(perk));
    OnLoad.Raise();
}

void SavePerks::ResetPerks()
{
    if (Ready())
        perks->UnlockedPerkTypeList().clear();
}

} // namespace slowfire
