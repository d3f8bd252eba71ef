#pragma once
#include "enemies/EnemyStateBehaviour.h"
#include "enemies/EnemyTurn.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// Closes in on the player while it holds a token: walks to a point beside the player beyond
// stoppingDistance, stands between retreatDistance and stoppingDistance ("isIdle"), backs off
// nearer than retreatDistance, and turns to face the player all the while.
class FollowBehaviour : public EnemyStateBehaviour {
public:
    float minOffsetToPlayerPosition = 2.0f; // metres beside the player
    float maxOffsetToPlayerPosition = 4.0f;
    float speed = 3.5f;             // metres per second
    float stoppingDistance = 8.0f;  // metres
    float retreatDistance = 3.0f;   // metres
    float angularVelocity = 2.0f;   // turns per second (progress of a turn)

    engine::Handle<engine::GameObject> playerTransform;
    engine::Vector3 playerPosition; // where it walks: beside the player
    engine::Vector3 offsetPosition;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("minOffsetToPlayerPosition", minOffsetToPlayerPosition);
        v.Field("maxOffsetToPlayerPosition", maxOffsetToPlayerPosition);
        v.Field("speed", speed);
        v.Field("stoppingDistance", stoppingDistance);
        v.Field("retreatDistance", retreatDistance);
        v.Field("angularVelocity", angularVelocity);
    }

    void OnStateEnter(engine::Animator& animator, int layer) override;
    void OnStateUpdate(engine::Animator& animator, int layer) override;

private:
    engine::Vector3 SideOfPlayer() const;
    void Stop(engine::Animator& animator);
    void BackOff(const engine::Vector3& from);

    EnemyTurn turn_;
};

} // namespace slowfire
