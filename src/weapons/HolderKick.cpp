/*
 * Eases the weapon holder away from its present pose while kick time is left, then back to the
 * stored rest pose. Animate and Return share recoilTime_: the first counts it down, the second
 * eases the position only once it is zero.
 */
#include "weapons/HolderKick.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace slowfire {

namespace {
constexpr float kHolderRestDistance = 0.05f;
constexpr float kSameRotationDot = 0.999999f;
}

void HolderKick::Animate(engine::Transform& holder, float deltaTime, const engine::Vector3& offset,
                         const engine::Vector3& eulerDegrees, float growthPerSecond)
{
    if (!Kicking())
        return;
    // From 0, a growth of 2 per second over a 0.1 s frame gives 0.2.
    recoilLerpCoefficient_ = engine::Mathf::Clamp01(recoilLerpCoefficient_ + growthPerSecond * deltaTime);
    const engine::Vector3 position = holder.localPosition();
    holder.SetLocalPosition(engine::Vector3::Slerp(position, position + offset, recoilLerpCoefficient_));
    const engine::Quaternion rotation = holder.localRotation();
    holder.SetLocalRotation(
        engine::Quaternion::Slerp(rotation, rotation * engine::Quaternion::Euler(eulerDegrees), recoilLerpCoefficient_));
    // The clamp ends on exactly 0, which the equality test in Return relies on.
    recoilTime_ = std::max(recoilTime_ - deltaTime, 0.0f);
}

void HolderKick::Return(engine::Transform& holder, float deltaTime, float speed)
{
    if (recoilTime_ == 0.0f && engine::Vector3::Distance(holder.localPosition(), currentPosition_) > kHolderRestDistance) {
        holder.SetLocalPosition(engine::Vector3::SmoothDamp(holder.localPosition(), currentPosition_, velocity_,
                                                            deltaTime * speed, deltaTime));
        holder.SetLocalRotation(engine::Quaternion::Slerp(holder.localRotation(), currentRotation_, deltaTime * speed));
        return;
    }
    // Also reached while a kick lasts, as recoilTime_ is then above zero.
    if (engine::Quaternion::Dot(holder.localRotation(), currentRotation_) <= kSameRotationDot)
        holder.SetLocalRotation(currentRotation_);
}

} // namespace slowfire
