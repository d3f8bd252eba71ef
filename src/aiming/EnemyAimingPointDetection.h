#pragma once
#include "platform/core/Component.h"
#include "platform/core/Subscriptions.h"
#include "platform/core/WorldReset.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// On a child of the player: a point near the player for enemies to shoot at, a surface
// beside or below it, refreshed whenever the player moves or turns the camera.
// Cost: up to three short ray casts per refresh.
class EnemyAimingPointDetection : public engine::Component {
public:
    void OnEnable() override;

    void UpdateHitPos();

    // World position; zero when no surface was found.
    static inline engine::WorldStatic<engine::Vector3> posToFire{engine::Vector3::zero()};

private:
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
