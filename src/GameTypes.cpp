#include "GameTypes.h"

#include "core/CoreTypes.h"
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
#include "weapons/WeaponsTypes.h"

namespace slowfire {

void RegisterGameTypes(engine::TypeRegistry& types)
{
    engine::RegisterAnimationTypes(types);
    engine::RegisterAudioTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterRenderTypes(types);
    engine::RegisterUiTypes(types);
    RegisterCoreTypes(types);
    RegisterTimeTypes(types);
    RegisterWeaponsTypes(types);
    RegisterProgressionTypes(types);
    RegisterPersistenceTypes(types);
    RegisterHudTypes(types);
    RegisterPlayerTypes(types);
}

} // namespace slowfire
