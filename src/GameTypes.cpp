#include "GameTypes.h"

#include "aiming/AimingTypes.h"
#include "core/CoreTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "time/TimeTypes.h"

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
    RegisterPlayerTypes(types);
    RegisterAimingTypes(types);
}

} // namespace slowfire
