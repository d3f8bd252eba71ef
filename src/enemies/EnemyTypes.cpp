#include "enemies/EnemyTypes.h"

#include "enemies/EnemyHealth.h"
#include "enemies/HealthBar.h"
#include "platform/data/TypeRegistry.h"
#include "weapons/HealthObject.h"

namespace slowfire {

void RegisterEnemyTypes(engine::TypeRegistry& types)
{
    types.AddComponent<HealthBar>();
    types.AddComponent<EnemyHealth>().Base<HealthObject>();
}

} // namespace slowfire
