#include "GameTypes.h"

#include "core/CoreTypes.h"

namespace slowfire {

void RegisterGameTypes(engine::TypeRegistry& types)
{
    RegisterCoreTypes(types);
}

} // namespace slowfire
