#pragma once
#include "platform/core/Asset.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace engine {

// A flat sprite drawn from boxes as designer data (icons and silhouettes): white where any
// box covers, tinted by the image that shows it. Box corners are fractions of the sprite,
// from its top-left corner.
class SpriteShape final : public Asset {
public:
    struct Box {
        Vector2 min;
        Vector2 max;

        template <class Visitor>
        void Reflect(Visitor& v)
        {
            v.Field("min", min);
            v.Field("max", max);
        }
    };

    std::vector<Box> boxes;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("boxes", boxes);
    }
};

} // namespace engine
