#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
}

namespace slowfire {

class TriggerAreaCheckParent;

// A kinematic platform that carries its riders along a chain of waypoints, pausing at each
// (scaled seconds). It moves after every physics step while someone rides it, and moves
// each rider by its own displacement. Loops, runs one way, or parks when left.
class MovingPlatformOnTrigger : public engine::Component {
public:
    float movementSpeed = 10.0f; // units per second; 0 or less holds the platform still
    float waitTime = 1.0f;       // pause at each waypoint, scaled seconds
    int resetPosIndex = 1;       // waypoint to park at when nobody rides
    bool reverseDirection = false;
    bool OneWay = false;         // stop for good at the end of the path
    bool GoBackAfterUse = false; // return to resetPosIndex when left
    std::vector<engine::Handle<engine::GameObject>> waypoints;
    bool isWaiting = true; // no rider has arrived yet
    bool isPause = false;
    bool isOnPlatform = false;
    int currentWaypointIndex = 0; // the waypoint being approached; the last one at start
    engine::Handle<engine::GameObject> currentWaypoint;
    bool reachLastCheckpoint = false; // a one-way run has ended
    bool GoBackToDefaultPos = false;  // returning after use

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("movementSpeed", movementSpeed);
        v.Field("waitTime", waitTime);
        v.Field("resetPosIndex", resetPosIndex);
        v.Field("reverseDirection", reverseDirection);
        v.Field("OneWay", OneWay);
        v.Field("GoBackAfterUse", GoBackAfterUse);
        v.Field("waypoints", waypoints);
    }

    void Start() override;
    void Update() override;

private:
    engine::Coroutine RunPlatform();
    engine::Coroutine PauseAtWaypoint();
    void Move();
    bool ShouldMove() const;
    void AdvanceWaypoint();
    void SelectWaypoint(int index);
    void MoveRiders(const engine::Vector3& displacement);

    engine::Handle<engine::Rigidbody> body_;
    engine::Handle<TriggerAreaCheckParent> area_;
};

} // namespace slowfire
