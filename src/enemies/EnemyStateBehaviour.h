#pragma once
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class Transform;
}

namespace slowfire {

class EnemyAimingController;
class EnemyStateController;
class EnemyTargetDetection;
class EnemyWeaponController;

// Base of the enemy's animation-state behaviours: on entering its state it finds the enemy's
// parts (the weapon controller in the animator's parents, and beside it the agent, the sight,
// the mood controller, and the aiming among its children), and keeps them for later entries.
class EnemyStateBehaviour : public engine::StateMachineBehaviour {
public:
    engine::Handle<engine::GameObject> playerPos; // the player as last detected
    bool isDetecting = false;

    void OnStateEnter(engine::Animator& animator, int layer) override;

protected:
    // The enemy's body: the weapon controller's object.
    engine::Transform* body() const;
    EnemyWeaponController* controller() const;
    engine::NavMeshAgent* agent() const;
    EnemyTargetDetection* detection() const;
    EnemyAimingController* aiming() const;
    EnemyStateController* moods() const;
    engine::GameObject* player() const;
    // The weapon controller's weaponOrigin, or the body when it has none.
    engine::Vector3 Eye() const;
    bool OnNavMesh() const;
    float DeltaTime() const; // scaled seconds of this frame
    float RandomRange(float min, float max) const;

    // Asks the sight for the player: a player inside the sphere replaces playerPos (with none
    // when hidden); outside it the last one stays.
    void DetectPlayer();
    // Walks the agent to 'point'; a path to about there already is kept.
    void WalkTo(const engine::Vector3& point);
    // Drops the path and halts the agent.
    void Halt();
    void SetStartShooting(bool value) const;

private:
    void FindParts(engine::Animator& animator);

    engine::Handle<EnemyWeaponController> controller_;
    engine::Handle<engine::NavMeshAgent> agent_;
    engine::Handle<EnemyTargetDetection> detection_;
    engine::Handle<EnemyAimingController> aiming_;
    engine::Handle<EnemyStateController> moods_;
};

} // namespace slowfire
