#include "enemies/EnemyTypes.h"

#include "enemies/EnemyHealth.h"
#include "enemies/DummyHealth.h"
#include "ui/HealthBar.h"
#include "platform/data/TypeRegistry.h"
#include "world/HealthObject.h"

namespace slowfire {

void RegisterEnemyTypes(engine::TypeRegistry& types)
{
    // The training dummy stands on the range with the targets.
    types.AddComponent<DummyHealth>().Base<HealthObject>();
    types.AddComponent<EnemyHealth>().Base<HealthObject>();
}

} // namespace slowfire
