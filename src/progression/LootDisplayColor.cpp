/*
 * Gives the listed meshes the material for a level. Level 1 is entry 0; with four materials, level
 * 6 is clamped to 4 and takes entry 3.
 */
#include "progression/LootDisplayColor.h"

#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"

namespace slowfire {

void LootDisplayColor::UpdateColor(int lvl)
{
    if (lvlMaterials.empty())
        return;
    const int index = engine::Mathf::Clamp(lvl, 1, static_cast<int>(lvlMaterials.size())) - 1;
    for (const engine::Handle<engine::Renderer>& mesh : meshes)
        if (engine::Renderer* renderer = mesh.Get())
            renderer->SetSharedMaterial(lvlMaterials[static_cast<size_t>(index)]);
}

} // namespace slowfire
