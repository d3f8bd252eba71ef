#pragma once
#include "platform/math/Quaternion.h"

namespace engine {
class Transform;
}

namespace slowfire {

// How the enemy behaviours turn the body: a new wanted rotation starts a turn whose progress
// grows by the angular velocity each second; every step blends the body from where it is
// towards the wanted rotation by that progress, and a turn ends when the progress reaches 1.
struct EnemyTurn {
    engine::Quaternion desiredRotation;
    float rotationProgress = 0.0f;
    bool isAiming = false; // a turn is under way

    // Starts a turn when 'wanted' differs from the rotation turned to.
    void Want(const engine::Quaternion& wanted);
    void Step(engine::Transform& body, float angularVelocity, float deltaTime);

    // The yaw-only rotation looking from 'from' to 'to'.
    static engine::Quaternion YawTowards(const engine::Vector3& from, const engine::Vector3& to);
};

} // namespace slowfire
