#include "enemies/EnemyTypes.h"

#include "core/GameEvent.h"
#include "enemies/ChangePosition.h"
#include "enemies/DummyHealth.h"
#include "enemies/EnemyAimingController.h"
#include "enemies/EnemyCrowndController.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyStateController.h"
#include "enemies/EnemyTargetDetection.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/FollowBehaviour.h"
#include "enemies/HitBehaviour.h"
#include "enemies/IdleBehaviour.h"
#include "enemies/PatrolBehaviour.h"
#include "enemies/PatrolPath.h"
#include "enemies/Strafe.h"
#include "enemies/Strafing.h"
#include "enemies/WaitBehaviour.h"
#include "enemies/WaitToBehaviour.h"
#include "enemies/WaypointContainer.h"
#include "platform/animation/StateBehaviourTypes.h"
#include "platform/behavior/TaskTypes.h"
#include "platform/data/TypeRegistry.h"
#include "world/HealthObject.h"

namespace slowfire {

namespace {

void RegisterStateBehaviours(engine::TypeRegistry& types)
{
    engine::AddStateBehaviour<FollowBehaviour>(types);
    engine::AddStateBehaviour<IdleBehaviour>(types);
    engine::AddStateBehaviour<WaitBehaviour>(types);
    engine::AddStateBehaviour<WaitToBehaviour>(types);
    engine::AddStateBehaviour<PatrolBehaviour>(types);
    engine::AddStateBehaviour<ChangePosition>(types);
    engine::AddStateBehaviour<Strafing>(types);
    engine::AddStateBehaviour<HitBehaviour>(types);
}

} // namespace

void RegisterEnemyTypes(engine::TypeRegistry& types)
{
    // The training dummy stands on the range with the targets.
    types.AddComponent<DummyHealth>().Base<HealthObject>();
    types.AddComponent<EnemyHealth>().Base<HealthObject>();
    types.AddComponent<PatrolPath>();
    types.AddComponent<WaypointContainer>();
    types.AddComponent<EnemyStateController>().Operation("GetState", &EnemyStateController::GetState);
    types.AddComponent<EnemyTargetDetection>();
    types.AddComponent<EnemyWeaponController>()
        .Operation("ReleaseToken", &EnemyWeaponController::ReleaseToken)
        .Operation("ResetShotCount", &EnemyWeaponController::ResetShotCount);
    types.AddComponent<EnemyAimingController>();
    types.AddComponent<EnemyCrowndController>();
    RegisterStateBehaviours(types);
    engine::AddTask<Strafe>(types);
}

} // namespace slowfire
