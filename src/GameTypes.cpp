#include "GameTypes.h"

#include "aiming/AimingTypes.h"
#include "core/CoreTypes.h"
#include "player/PlayerTypes.h"

namespace slowfire {

void RegisterGameTypes(engine::TypeRegistry& types)
{
    RegisterCoreTypes(types);
    RegisterPlayerTypes(types);
    RegisterAimingTypes(types);
}

} // namespace slowfire
