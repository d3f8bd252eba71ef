/*
 * In Start, looks up the layer by name and makes physics ignore contacts between it and the
 * object's own layer; an empty or unknown name leaves collisions as they are.
 */
#include "world/IgnoreCollision.h"

#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace slowfire {

void IgnoreCollision::Start()
{
    if (layerName.empty()) {
        engine::Debug::LogWarning("IgnoreCollision '" + gameObject().name() + "': no layer name");
        return;
    }
    const int other = engine::LayerMask::NameToLayer(layerName); // an unknown name is logged there
    if (other < 0)
        return;
    engine::Physics::IgnoreLayerCollision(gameObject().layer(), other, true);
}

} // namespace slowfire
