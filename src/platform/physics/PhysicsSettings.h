#pragma once
#include "platform/core/Asset.h"

#include <string>
#include <vector>

namespace engine {

// Layer names and the layer collision switches of a game, as designer data. Layer names live
// per world: the content library applies this asset to every world it starts.
class PhysicsSettings final : public Asset {
public:
    struct LayerName {
        int layer = 0;
        std::string name;

        template <class Visitor>
        void Reflect(Visitor& v)
        {
            v.Field("layer", layer);
            v.Field("name", name);
        }
    };
    struct LayerPair {
        int a = 0;
        int b = 0;

        template <class Visitor>
        void Reflect(Visitor& v)
        {
            v.Field("a", a);
            v.Field("b", b);
        }
    };

    std::vector<LayerName> layers;
    std::vector<LayerPair> ignoredCollisions; // pairs of layers that never touch

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("layers", layers);
        v.Field("ignoredCollisions", ignoredCollisions);
    }

    // Names the layers and sets the switches in the current world; false (logged) on a bad layer.
    bool Apply() const;
    bool OnWorldStart() override { return Apply(); }
};

} // namespace engine
