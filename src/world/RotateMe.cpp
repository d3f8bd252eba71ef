/*
 * Eases the object's Euler angles towards targetAngle frame by frame, beginning with those it has
 * in Start.
 */
#include "world/RotateMe.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace slowfire {

void RotateMe::Start()
{
    currentAngle = transform().eulerAngles();
}

void RotateMe::Update()
{
    // Capped at 1 so a long frame lands on the target instead of overshooting. From 0 to 345 the
    // difference is -15, so a step of 0.1 turns -1.5 degrees.
    const float step = std::min(1.0f, time().deltaTime * speed);
    currentAngle.x += step * engine::Mathf::DeltaAngle(currentAngle.x, targetAngle.x);
    currentAngle.y += step * engine::Mathf::DeltaAngle(currentAngle.y, targetAngle.y);
    currentAngle.z += step * engine::Mathf::DeltaAngle(currentAngle.z, targetAngle.z);
    transform().SetEulerAngles(currentAngle);
}

} // namespace slowfire
