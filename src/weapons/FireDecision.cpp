/*
 * Keeps the auto-aim target and its range flag for Decide. The flag starts false, so automatic
 * fire waits for a first UpdateRange.
 */
#include "weapons/FireDecision.h"

#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

namespace slowfire {

void FireDecision::ChangeTargetPosition(const TargetList& targets)
{
    // An empty list keeps the previous target; only the sight flag tells that it is lost.
    if (!targets.empty())
        currentTarget_ = targets.front();
}

engine::GameObject* FireDecision::CurrentTarget() const
{
    return currentTarget_.Get();
}

bool FireDecision::UpdateRange(const engine::Vector3& from, float maxEffectiveRange)
{
    const engine::GameObject* target = currentTarget_.Get();
    const bool tooFar = target && engine::Vector3::Distance(from, target->transform().position()) >= maxEffectiveRange;
    isInRange_ = !tooFar;
    return tooFar;
}

} // namespace slowfire
