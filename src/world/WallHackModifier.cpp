/*
 * Looks the layer up by name once and puts the listed graphics objects on it, passing over handles
 * that are empty.
 */
#include "world/WallHackModifier.h"

#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"

namespace slowfire {

void WallHackModifier::ApplyMaterial()
{
    const int layer = engine::LayerMask::NameToLayer(enemyLayer);
    if (layer < 0)
        return;
    for (const engine::Handle<engine::GameObject>& graphic : graphics)
        if (engine::GameObject* object = graphic.Get())
            object->SetLayer(layer);
}

} // namespace slowfire
