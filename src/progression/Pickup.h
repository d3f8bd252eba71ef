#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class ClipPlayer;
class GameObject;
}

namespace slowfire {

// Base of the collectibles: each use settles on the ground below where it was dropped, flies
// to the player once touched and goes back to its pool after despawnTimer scaled seconds
// (the almost-gone animation at half of it). Each use owns its own timers: a pickup taken
// and reused starts afresh.
class Pickup : public engine::Component {
public:
    static constexpr float kGroundProbe = 100.0f;      // how far below the ground is looked for
    static constexpr float kMinSmoothTime = 0.0001f;   // the flight's smoothing never reaches 0

    float pickupRange = 0.5f;       // distance at which a flying pickup counts as collected
    float minSpeedModifier = 0.1f;  // smoothing time of the flight, drawn between these
    float maxSpeedModifier = 0.3f;
    float despawnTimer = 10.0f;
    engine::Handle<engine::ClipPlayer> animationPlayer;
    engine::Handle<engine::GameObject> trail; // shown while flying
    engine::Vector3 groundOffset;
    int profileIndex = 0;           // screen colour profile on collection
    engine::LayerMask groundLayerMask;
    bool isFollowing = false;       // flying to the player
    engine::Vector3 _velocity;      // flight smoothing state
    float warningTime = 5.0f;       // half of despawnTimer

    void OnEnable() override;

    // A pickup of any kind reached the player.
    static inline engine::Event<> OnCollected;

    template <class Visitor>
    void ReflectPickup(Visitor& v)
    {
        v.Field("pickupRange", pickupRange);
        v.Field("minSpeedModifier", minSpeedModifier);
        v.Field("maxSpeedModifier", maxSpeedModifier);
        v.Field("despawnTimer", despawnTimer);
        v.Field("animationPlayer", animationPlayer);
        v.Field("trail", trail);
        v.Field("groundOffset", groundOffset);
        v.Field("profileIndex", profileIndex);
        v.Field("groundLayerMask", groundLayerMask.value);
    }

protected:
    // A collider tagged "Player": remembered as the target of the flight.
    bool IsPlayer(engine::GameObject& object);
    // One frame of the flight (scaled time; none while time stands still); true once within
    // pickupRange.
    bool FlyTowardsPlayer();
    void ShowTrail(bool shown);
    // Back to the pool: the pickup goes inactive.
    void FinishPickup();
    // Reached the player: counted, then back to the pool.
    void Collect();

private:
    void SettleOnGround();
    void PlayAnimation(const char* clip, bool queued);
    engine::Coroutine WarnBeforeDespawn();
    engine::Coroutine Despawn();

    engine::Handle<engine::GameObject> player_;
    float smoothTime_ = 0.2f;
};

} // namespace slowfire
