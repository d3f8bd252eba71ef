#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class GameObject;
class Mover;
}

namespace slowfire {

class CustomWalkerController;
class IntVariable;

// On the player's body: hitting an obstacle while airborne (falling, rising or diving)
// cancels the dive's push. The walker's mover stops a skin short of walls, so besides
// collision contacts each physics step probes that skin ahead along the momentum.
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

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool IsAirborne() const;
    bool ObstacleAhead() const;
    void Hit(const engine::GameObject& obstacle);

    engine::Handle<engine::Mover> mover_;
};

} // namespace slowfire
