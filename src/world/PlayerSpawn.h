#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// Where the player stands when a level starts.
class PlayerSpawn : public engine::Component {
public:
    template <class Visitor>
    void Reflect(Visitor&)
    {
    }
};

} // namespace slowfire
