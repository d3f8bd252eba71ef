#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace slowfire {

// Base of the collectibles that fly to the player: the flight and the finish the ammunition
// drop uses.
class Pickup : public engine::Component {
public:
    float pickupRange = 0.5f;       // distance at which a flying pickup counts as collected
    float minSpeedModifier = 0.1f;  // smoothing time of the flight, drawn between these
    float maxSpeedModifier = 0.3f;
    engine::Handle<engine::GameObject> trail; // shown while flying
    int profileIndex = 0;           // screen colour profile on collection
    bool isFollowing = false;       // flying to the player
    engine::Vector3 _velocity;      // flight smoothing state

    void OnEnable() override;

    template <class Visitor>
    void ReflectPickup(Visitor& v)
    {
        v.Field("pickupRange", pickupRange);
        v.Field("minSpeedModifier", minSpeedModifier);
        v.Field("maxSpeedModifier", maxSpeedModifier);
        v.Field("trail", trail);
        v.Field("profileIndex", profileIndex);
    }

protected:
    // A collider tagged "Player": remembered as the target of the flight.
    bool IsPlayer(engine::GameObject& object);
    // One frame of the flight (scaled time); true once within pickupRange.
    bool FlyTowardsPlayer();
    void ShowTrail(bool shown);
    // Back to the pool: the pickup goes inactive.
    void FinishPickup();

private:
    engine::Handle<engine::GameObject> player_;
    float smoothTime_ = 0.2f;
};

} // namespace slowfire
