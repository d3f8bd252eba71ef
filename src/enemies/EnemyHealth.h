#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "aiming/EnemyTarget.h"

namespace engine {
class Animator;
class BehaviorTree;
class GameObject;
}

namespace slowfire {

class GameEvent;
class HealthBar;

// An enemy's health: it plays the hit reaction, announces the enemy's behaviour tree to the
// crowd controller on its first frame and when destroyed, and shows the health bar of a
// targeted enemy, taken from the bar pool by slot.
class EnemyHealth : public EnemyTarget {
public:
    engine::Handle<engine::GameObject> aimingPoint; // where the bar shows and the player aims

    engine::Handle<engine::BehaviorTree> bt; // this enemy's tree, found on the first frame
    engine::CallbackList OnDeath; // designer-wired, run once when the enemy dies
    GameEvent* triggerWave = nullptr; // raised on death: the wave this enemy belongs to counts it

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        HealthObject::Reflect(v);
        v.Field("aimingPoint", aimingPoint);
        v.Field("OnDeath", OnDeath);
        v.Field("triggerWave", triggerWave);
    }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Plays the "Hit" state of a living enemy, then takes the damage.
    void TakeDamage(float pDamage, float forceMultiplierParam, const engine::Vector3& forceDirection) override;

    // Dies at once, as when the player's revive clears the level.
    void killByCommand();
    // The game controller sounds the kill, then OnDeath runs and the wave hears of it.
    void Death() override;

    void Targeted(int targetIndex) override;
    void NotTargteted() override;

    // A pooled bar for a slot; none when no bar pool answers.
    static inline engine::EventWithResult<HealthBar*, int> OnRequestHealthBar{nullptr};
    // The enemy's tree, when it starts and when it goes: the crowd controller tracks it.
    static inline engine::Event<engine::BehaviorTree*> OnSpawn;
    static inline engine::Event<engine::BehaviorTree*> OnDespawn;

private:
    engine::Handle<engine::Animator> anim_;
};

} // namespace slowfire
