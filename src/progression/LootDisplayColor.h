#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class Material;
class Renderer;
}

namespace slowfire {

// Dresses a weapon stand in the material of its gun's level; a level outside the table takes
// the nearest material.
class LootDisplayColor : public engine::Component {
public:
    std::vector<engine::Material*> lvlMaterials; // one per level, from 1
    std::vector<engine::Handle<engine::Renderer>> meshes;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("lvlMaterials", lvlMaterials);
        v.Field("meshes", meshes);
    }

    void UpdateColor(int lvl);
};

} // namespace slowfire
