#pragma once
#include "enemies/EnemyStateBehaviour.h"
#include "enemies/EnemyTurn.h"
#include "platform/math/Quaternion.h"

namespace slowfire {

// The standing state: shoots while it holds a token and sees the player, otherwise leaves for
// a sidestep ("isStrafeRight" or "isStrafeLeft"); turns to the player in sight, or looks
// about at random.
class IdleBehaviour : public EnemyStateBehaviour {
public:
    float DefaultAngularVelocity = 1.0f;   // turns per second (progress of a turn)
    float angularVelocityVariance = 0.1f;
    float minRotationInIdle = 1.0f;        // degrees of a random look about
    float maxRotationInIdle = 1.0f;
    bool LeftRightStrafe = false;          // alternate the sidestep's side at every entry
    bool randomRotationInIdle = false;
    bool strafeRight = true;
    float rotationDirection = -1.0f;       // flips before every look about

    float angularVelocity = 1.0f;
    bool enemyInSight = false;
    engine::Quaternion calculatedRotation;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("DefaultAngularVelocity", DefaultAngularVelocity);
        v.Field("angularVelocityVariance", angularVelocityVariance);
        v.Field("minRotationInIdle", minRotationInIdle);
        v.Field("maxRotationInIdle", maxRotationInIdle);
        v.Field("LeftRightStrafe", LeftRightStrafe);
        v.Field("randomRotationInIdle", randomRotationInIdle);
        v.Field("strafeRight", strafeRight);
        v.Field("rotationDirection", rotationDirection);
    }

    void OnStateEnter(engine::Animator& animator, int layer) override;
    void OnStateUpdate(engine::Animator& animator, int layer) override;

protected:
    // A token, a player and a burst not yet complete.
    bool MayAttack();
    void Attack();
    void HoldFire();
    // Turns to the player in sight, or to a look about once the last turn is over.
    void Turn();

private:
    engine::Quaternion WantedRotation() const;

    EnemyTurn turn_;
};

} // namespace slowfire
