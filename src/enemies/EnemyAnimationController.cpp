#include "enemies/EnemyAnimationController.h"

#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace slowfire {

namespace {

constexpr const char* kSpeedFloat = "Speed";

} // namespace

void EnemyAnimationController::Update()
{
    engine::Animator* clips = animator.Get();
    const engine::NavMeshAgent* walker = agent.Get();
    if (!clips || !walker)
        return;
    // A maxSpeed of 0 would divide into infinity or NaN.
    const float speed = maxSpeed > 0.0f ? walker->velocity().magnitude() / maxSpeed : 0.0f;
    clips->SetFloat(kSpeedFloat, speed);
}

} // namespace slowfire
