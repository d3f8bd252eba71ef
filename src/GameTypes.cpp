#include "GameTypes.h"

#include "core/CoreTypes.h"
#include "player/PlayerTypes.h"

namespace slowfire {

void RegisterGameTypes(engine::TypeRegistry& types)
{
    RegisterCoreTypes(types);
    RegisterPlayerTypes(types);
}

} // namespace slowfire
