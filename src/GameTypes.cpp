/*
 * Fills the caller's type registry by handing it to one register function after another, the
 * engine's subsystems first and then the game's folders. The calls share nothing but that
 * registry, and their order matters because a subclass needs its base class there already.
 */
#include "GameTypes.h"

#include "aiming/AimingTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "audio/SoundTypes.h"
#include "core/CoreTypes.h"
#include "enemies/EnemyTypes.h"
#include "flow/FlowTypes.h"
#include "levels/LevelsTypes.h"
#include "persistence/PersistenceTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/behavior/BehaviorTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "progression/ProgressionTypes.h"
#include "records/RecordTypes.h"
#include "time/TimeTypes.h"
#include "ui/HudTypes.h"
#include "weapons/WeaponTypes.h"
#include "world/WorldTypes.h"

namespace slowfire {

void RegisterGameTypes(engine::TypeRegistry& types)
{
    // The engine's types come before all game types, as game classes derive from engine ones:
    // AimAtCrosshair, for one, is an engine::Component.
    engine::RegisterAnimationTypes(types);
    engine::RegisterAudioTypes(types);
    engine::RegisterBehaviorTypes(types);
    engine::RegisterNavigationTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterRenderTypes(types);
    engine::RegisterUiTypes(types);
    // Up the stack of game folders, so a base class is registered before its subclasses.
    RegisterCoreTypes(types);
    RegisterSoundTypes(types);
    RegisterHudTypes(types);
    RegisterRecordTypes(types);
    RegisterPersistenceTypes(types);
    RegisterWorldTypes(types);
    RegisterPlayerTypes(types);
    RegisterTimeTypes(types);
    RegisterWeaponTypes(types);
    RegisterAimingTypes(types);
    RegisterEnemyTypes(types);
    RegisterProgressionTypes(types);
    RegisterAnalyticsTypes(types);
    RegisterLevelsTypes(types);
    // A new subsystem's call belongs below the calls that register its base classes, and above
    // those whose classes derive from its own.
    RegisterFlowTypes(types);
}

} // namespace slowfire
