#include "GameTypes.h"

#include "core/CoreTypes.h"
#include "time/TimeTypes.h"

namespace slowfire {

void RegisterGameTypes(engine::TypeRegistry& types)
{
    RegisterCoreTypes(types);
    RegisterTimeTypes(types);
}

} // namespace slowfire
