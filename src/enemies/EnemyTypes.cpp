#include "enemies/EnemyTypes.h"

#include "enemies/HealthBar.h"
#include "platform/data/TypeRegistry.h"
#include "weapons/HealthObject.h"

namespace slowfire {

void RegisterEnemyTypes(engine::TypeRegistry& types)
{
    types.AddComponent<HealthBar>();
}

} // namespace slowfire
