#pragma once
#include "platform/behavior/BehaviorTask.h"
#include "platform/behavior/BehaviorVariable.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class NavMeshAgent;
}

namespace slowfire {

class EnemyWeaponController;

// Behaviour-tree task: a sidestep of 'distance' metres, to the other side each time, short of
// the mesh's edge, with a fresh burst and the body kept facing its way. It succeeds within
// minRemainingDistance of the spot, fails after 'timeout' scaled seconds (a sidestep that
// cannot end), and gives the agent back its settings however it ends.
class Strafe : public engine::BehaviorTask {
public:
    engine::SharedFloat strafeSpeed{3.0f};  // metres per second
    engine::SharedFloat distance{3.0f};     // metres
    engine::SharedFloat acceleration{20.0f}; // metres per second squared
    float minRemainingDistance = 2.0f;       // metres
    float timeout = 3.0f;                    // scaled seconds

    float direction = 1.0f; // flips at every start; 1 right, -1 left
    bool isStrafing = false;
    engine::Vector3 destination;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("strafeSpeed", strafeSpeed);
        v.Field("distance", distance);
        v.Field("acceleration", acceleration);
        v.Field("minRemainingDistance", minRemainingDistance);
        v.Field("timeout", timeout);
    }

    void OnAwake() override;
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    // The agent as it was before the sidestep.
    struct AgentSettings {
        float stoppingDistance = 0.0f;
        float acceleration = 0.0f;
        float speed = 0.0f;
        bool updateRotation = true;
    };

    engine::Vector3 SidestepTarget(const engine::NavMeshAgent& agent);

    engine::Handle<EnemyWeaponController> weaponController;
    engine::Handle<engine::NavMeshAgent> agent_;
    AgentSettings defaults_;
    float elapsed_ = 0.0f;
};

} // namespace slowfire
