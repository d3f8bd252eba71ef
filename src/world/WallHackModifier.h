#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace slowfire {

// Lets an enemy be seen through walls: its graphics move to the layer named enemyLayer.
class WallHackModifier : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> graphics;
    std::string enemyLayer = "Enemy";

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("graphics", graphics);
        v.Field("enemyLayer", enemyLayer);
    }

    // An unknown layer name changes nothing (the layer lookup logs it).
    void ApplyMaterial();
};

} // namespace slowfire
