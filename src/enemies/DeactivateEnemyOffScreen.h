#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace engine {
class BehaviorTree;
class Renderer;
}

namespace slowfire {

class EnemyWeapon;

// On a renderer of the enemy: while no camera sees it, the enemy's tree is paused and its gun
// lets go of the trigger; seen again, the tree goes on.
class DeactivateEnemyOffScreen : public engine::Component {
public:
    engine::Handle<engine::BehaviorTree> bt;
    engine::Handle<EnemyWeapon> weapon;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("bt", bt);
        v.Field("weapon", weapon);
    }

    void Start() override;
    void Update() override;

    // The enemy's tree, when it comes into view and when it leaves every view.
    static inline engine::Event<engine::BehaviorTree*> OnVisible;
    static inline engine::Event<engine::BehaviorTree*> OnInvisible;

private:
    void BecameVisible();
    void BecameInvisible();

    engine::Handle<engine::Renderer> renderer_;
    bool visible_ = true;
};

} // namespace slowfire
