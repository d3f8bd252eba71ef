/*
 * Adds one registry entry per component class, so that designer data can use these classes.
 * TimeManager and AbilityManager also publish methods under string names; the other classes here
 * are added without operations. The function keeps no state and only writes to the registry it is
 * given.
 */
#include "time/TimeTypes.h"

#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ObjectPooler.h"
#include "platform/audio/AudioMixer.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "time/AbilityManager.h"
#include "time/AbilityPowerUp.h"
#include "time/AutoAimDecay.h"
#include "time/BulletStopAbility.h"
#include "time/ComboTiming.h"
#include "time/GunItem.h"
#include "time/HoldOverdrive.h"
#include "time/LocationHitComboPattern.h"
#include "time/LocationHitManager.h"
#include "time/MissMarkerManager.h"
#include "time/OverdriveHideCH.h"
#include "time/PostProcessManager.h"
#include "time/ScreenColorEffect.h"
#include "time/TimeManager.h"
#include "time/UpdateSlowMoCD.h"

namespace slowfire {

// The field types' headers are here so that the readers and writers see complete types.
void RegisterTimeTypes(engine::TypeRegistry& types)
{
    // DoSlowMotion, EndSlowMotion and StopTime have no names here; TimeManager subscribes them to
    // weapon signals itself. PauseGame takes the scale to run at, so 0 stops the game, and
    // ResumeGame then ends at scale 1.
    types.AddComponent<TimeManager>()
        .Operation("PauseGame", &TimeManager::PauseGame)
        .Operation("ResumeGame", &TimeManager::ResumeGame)
        .Operation("AcquireAbility", &TimeManager::AcquireAbility)
        .Operation("ResetAbility", &TimeManager::ResetAbility);
    types.AddComponent<BulletStopAbility>();
    types.AddComponent<AbilityPowerUp>();
    // TimeManager::ResetAbility calls DisableAbility as well, so the name bound here is not the
    // only way to it.
    types.AddComponent<AbilityManager>()
        .Operation("EnableAbility", &AbilityManager::EnableAbility)
        .Operation("DisableAbility", &AbilityManager::DisableAbility);
    // Needs no operation: its OnEnable subscribes it to TimeManager's events.
    types.AddComponent<UpdateSlowMoCD>();
    types.AddComponent<ScreenColorEffect>();
    types.AddComponent<PostProcessManager>();
    types.AddComponent<HoldOverdrive>();
    types.AddComponent<OverdriveHideCH>();
    types.AddComponent<ComboTiming>();
    types.AddComponent<AutoAimDecay>();
    types.AddComponent<LocationHitManager>();
    types.AddComponent<LocationHitComboPattern>();
    types.AddComponent<MissMarkerManager>();
}

} // namespace slowfire
