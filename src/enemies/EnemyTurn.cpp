/*
 * Steps a body's rotation towards a wanted one, carrying the progress over from call to call.
 */
#include "enemies/EnemyTurn.h"

#include "platform/core/Transform.h"

#include <cmath>

namespace slowfire {

namespace {
// For unit quaternions the dot product is the cosine of half the angle between them, so rotations
// within about 0.16 degrees count as equal.
constexpr float kSameRotation = 0.999999f;
}

void EnemyTurn::Want(const engine::Quaternion& wanted)
{
    // q and -q are one rotation, hence the magnitude.
    if (std::fabs(engine::Quaternion::Dot(wanted, desiredRotation)) > kSameRotation)
        return;
    // The progress is kept, so a target that moves mid-turn redirects the turn instead of
    // restarting it.
    desiredRotation = wanted;
    isAiming = true;
}

void EnemyTurn::Step(engine::Transform& body, float angularVelocity, float deltaTime)
{
    if (isAiming) {
        rotationProgress += angularVelocity * deltaTime;
        if (rotationProgress >= 1.0f) {
            rotationProgress = 0.0f;
            isAiming = false;
        }
    }
    // Between turns the progress is 0, so the blend leaves the body as it stands.
    body.SetRotation(engine::Quaternion::Lerp(body.rotation(), desiredRotation, rotationProgress));
}

engine::Quaternion EnemyTurn::YawTowards(const engine::Vector3& from, const engine::Vector3& to)
{
    engine::Vector3 flat = to - from;
    flat.y = 0.0f;
    return engine::Quaternion::LookRotation(flat, engine::Vector3::up());
}

} // namespace slowfire
