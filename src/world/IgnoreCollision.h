#pragma once
#include "platform/core/Component.h"

#include <string>

namespace slowfire {

// Switches off physics contacts between its object's layer and the named layer, for the
// whole game (a global switch).
class IgnoreCollision : public engine::Component {
public:
    std::string layerName;

    void Start() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("layerName", layerName);
    }
};

} // namespace slowfire
