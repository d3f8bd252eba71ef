#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/LayerMask.h"

namespace slowfire {

class CustomWalkerController;
class IntVariable;

// On the player's body: hitting an obstacle while airborne (falling, rising or diving)
// cancels the dive's push.
class WallDetectorInDive : public engine::Component {
public:
    IntVariable* characterState = nullptr; // the walker's shared state
    engine::LayerMask obstacleLayers;
    engine::Handle<CustomWalkerController> controller;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("characterState", characterState);
        v.Field("obstacleLayers", obstacleLayers.value);
        v.Field("controller", controller);
    }

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool IsAirborne() const;
};

} // namespace slowfire
