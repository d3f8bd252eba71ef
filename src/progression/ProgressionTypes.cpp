/*
 * Adds the progression classes to the type registry, as components or as assets, and attaches
 * named operations to some of them. Each operation pairs a string with a member function. The
 * string is separate from the C++ identifier, so renaming a method does not rename its operation,
 * and data that uses the old string depends on it staying the same.
 */
#include "progression/ProgressionTypes.h"

#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/SpriteVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/core/Template.h"
#include "platform/data/TypeRegistry.h"
#include "progression/AmmoPickup.h"
#include "progression/CurrencyManager.h"
#include "progression/DataPoint.h"
#include "progression/DataPointEventHandler.h"
#include "progression/DisplayWeaponStats.h"
#include "progression/DurabiltyDisplay.h"
#include "progression/ExplosiveDeathPerkHandler.h"
#include "progression/HealthDropPerkHandler.h"
#include "progression/HealthPickup.h"
#include "progression/LootDisplay.h"
#include "progression/LootDisplayColor.h"
#include "progression/LootDrop.h"
#include "progression/LootTable.h"
#include "progression/NetcoinPickup.h"
#include "progression/LootManager.h"
#include "progression/PerkDescription.h"
#include "progression/PiercingShotPerkHandler.h"
#include "progression/ProgressionManager.h"
#include "progression/RewardManager.h"
#include "progression/UIPerkPauseList.h"
#include "progression/UIPerkScreen.h"
#include "progression/UnlockWeaponPopUp.h"
#include "records/PlayerPerks.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace slowfire {

// The field types' headers are here so that the readers and writers see complete types.
void RegisterProgressionTypes(engine::TypeRegistry& types)
{
    types.AddComponent<AmmoPickup>();
    types.AddComponent<HealthPickup>();
    // No operation is needed: the trigger and frame callbacks drive this pickup, and its Reflect
    // calls ReflectPickup to include the base class's fields.
    types.AddComponent<NetcoinPickup>();
    // LootTable derives from engine::Asset rather than Component, so it takes the asset
    // registration, as PerkDescription does below.
    types.AddAsset<LootTable>();
    // The unusual capital is part of the registered name, so a lookup has to spell it the same
    // way.
    types.AddComponent<LootDisplay>().Operation("PlayAnimAtion", &LootDisplay::PlayAnimAtion);
    types.AddComponent<LootDisplayColor>();
    types.AddComponent<LootDrop>().Operation("DropLoot", &LootDrop::DropLoot);
    types.AddComponent<DataPoint>()
        .Operation("SpawnObject", &DataPoint::SpawnObject)
        .Operation("OnWavesEnd", &DataPoint::OnWavesEnd);
    types.AddComponent<DataPointEventHandler>();
    types.AddComponent<HealthDropPerkHandler>().Operation("ActivateEffect", &HealthDropPerkHandler::ActivateEffect);
    types.AddAsset<PerkDescription>();
    // The perk screen has no named operation, because it attaches its button listeners in code and
    // hears the level signals through its subscriptions.
    types.AddComponent<UIPerkScreen>();
    types.AddComponent<UIPerkPauseList>();
    // Several handlers share the operation name ActivateEffect; each registration is bound to its
    // own class's method.
    types.AddComponent<PiercingShotPerkHandler>().Operation("ActivateEffect", &PiercingShotPerkHandler::ActivateEffect);
    types.AddComponent<ExplosiveDeathPerkHandler>().Operation("ActivateEffect",
                                                              &ExplosiveDeathPerkHandler::ActivateEffect);
    types.AddComponent<LootManager>().Operation("GenerateLoot", &LootManager::GenerateLoot);
    types.AddComponent<CurrencyManager>();
    types.AddComponent<DurabiltyDisplay>();
    types.AddComponent<UnlockWeaponPopUp>()
        .Operation("DisplayPopUp", &UnlockWeaponPopUp::DisplayPopUp)
        .Operation("DisplayAllWeaponUnlockAchievement", &UnlockWeaponPopUp::DisplayAllWeaponUnlockAchievement);
    types.AddComponent<DisplayWeaponStats>()
        .Operation("UpdateUI", &DisplayWeaponStats::UpdateUI)
        .Operation("CloseStatsPanel", &DisplayWeaponStats::CloseStatsPanel);
    // Paying the reward starts from a signal subscribed to in Awake, so no operation is exposed.
    types.AddComponent<RewardManager>();
    // Data can trigger the same reset that the level-loaded signal does. With a positive goal,
    // running both is harmless, since a counter already at 0 stays there.
    types.AddComponent<ProgressionManager>().Operation("ResetProgressBar", &ProgressionManager::ResetProgressBar);
}

} // namespace slowfire
