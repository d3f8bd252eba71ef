#include "time/TimeTypes.h"

#include "platform/data/TypeRegistry.h"
#include "time/BulletStopAbility.h"
#include "time/ComboTiming.h"
#include "time/HoldOverdrive.h"
#include "time/TimeManager.h"

namespace slowfire {

void RegisterTimeTypes(engine::TypeRegistry& types)
{
    types.AddComponent<TimeManager>();
    types.AddComponent<BulletStopAbility>();
    types.AddComponent<HoldOverdrive>();
    types.AddComponent<ComboTiming>();
}

} // namespace slowfire
