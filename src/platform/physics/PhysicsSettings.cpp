/*
 * Hands a game's layer names and ignored layer pairs to LayerMask and Physics, carrying on after a
 * bad entry so that the good ones still take effect.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace engine {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
} // namespace

bool PhysicsSettings::Apply() const
{
    bool ok = true;
    // The call stands before && so that it runs even after an earlier name has failed.
    for (const LayerName& entry : layers)
        ok = LayerMask::SetLayerName(entry.layer, entry.name) && ok;
    for (const LayerPair& pair : ignoredCollisions) {
        if (!ValidLayer(pair.a) || !ValidLayer(pair.b)) {
            Debug::LogError("PhysicsSettings '" + name() + "': layers are numbers from 0 to 31");
            ok = false;
            continue;
        }
        Physics::IgnoreLayerCollision(pair.a, pair.b, true);
    }
    return ok;
}

} // namespace engine
