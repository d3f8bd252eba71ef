#include "GameTypes.h"

#include "aiming/AimingTypes.h"
#include "audio/SoundTypes.h"
#include "core/CoreTypes.h"
#include "enemies/EnemyTypes.h"
#include "persistence/PersistenceTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "progression/ProgressionTypes.h"
#include "time/TimeTypes.h"
#include "ui/HudTypes.h"
#include "weapons/WeaponTypes.h"
#include "world/WorldTypes.h"

namespace slowfire {

void RegisterGameTypes(engine::TypeRegistry& types)
{
    engine::RegisterAnimationTypes(types);
    engine::RegisterAudioTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterRenderTypes(types);
    engine::RegisterUiTypes(types);
    RegisterCoreTypes(types);
    RegisterWeaponTypes(types);
    RegisterProgressionTypes(types);
    RegisterPersistenceTypes(types);
    RegisterPlayerTypes(types);
    RegisterTimeTypes(types);
    RegisterAimingTypes(types);
    RegisterSoundTypes(types);
    RegisterWorldTypes(types);
    RegisterHudTypes(types);
    RegisterEnemyTypes(types);
}

} // namespace slowfire
