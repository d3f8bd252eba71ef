#include "enemies/DeactivateEnemyOffScreen.h"

#include "enemies/EnemyHealth.h"
#include "enemies/EnemyWeapon.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/render/Renderer.h"

namespace slowfire {

void DeactivateEnemyOffScreen::Start()
{
    renderer_ = GetComponent<engine::Renderer>();
}

// The engine has no visibility call-back: the change is found by looking once a frame.
void DeactivateEnemyOffScreen::Update()
{
    const engine::Renderer* body = renderer_.Get();
    if (!body || body->isVisible() == visible_)
        return;
    visible_ = !visible_;
    if (visible_)
        BecameVisible();
    else
        BecameInvisible();
}

void DeactivateEnemyOffScreen::BecameInvisible()
{
    engine::BehaviorTree* tree = bt.Get();
    if (tree)
        tree->DisableBehavior(true);
    if (EnemyWeapon* gun = weapon.Get())
        gun->startShooting = false;
    OnInvisible.Raise(tree);
}

// A corpse seen again stays still.
void DeactivateEnemyOffScreen::BecameVisible()
{
    const auto* health = GetComponentInParent<EnemyHealth>();
    engine::BehaviorTree* tree = bt.Get();
    if (tree && !(health && health->isDead))
        tree->EnableBehavior();
    OnVisible.Raise(tree);
}

} // namespace slowfire
