#include "aiming/AimingTypes.h"

#include "aiming/AutoAimCrosshair.h"
#include "aiming/CrosshairController.h"
#include "platform/data/TypeRegistry.h"

namespace slowfire {

void RegisterAimingTypes(engine::TypeRegistry& types)
{
    types.AddComponent<AutoAimCrosshair>();
    types.AddComponent<CrosshairController>();
}

} // namespace slowfire
