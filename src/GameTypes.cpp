#include "GameTypes.h"

#include "core/CoreTypes.h"
#include "persistence/PersistenceTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/RenderTypes.h"
#include "player/PlayerTypes.h"
#include "progression/ProgressionTypes.h"
#include "time/TimeTypes.h"
#include "ui/UiTypes.h"
#include "weapons/WeaponsTypes.h"

namespace slowfire {

void RegisterGameTypes(engine::TypeRegistry& types)
{
    engine::RegisterAnimationTypes(types);
    engine::RegisterAudioTypes(types);
    engine::RegisterRenderTypes(types);
    RegisterCoreTypes(types);
    RegisterTimeTypes(types);
    RegisterWeaponsTypes(types);
    RegisterProgressionTypes(types);
    RegisterPersistenceTypes(types);
    RegisterUiTypes(types);
    RegisterPlayerTypes(types);
}

} // namespace slowfire
