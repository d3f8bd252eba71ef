#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class Destructible;

// A trigger volume round a destructible: the player, or an enemy's body or head, running
// into it breaks the prop.
class DestroyOnEnemyCollision : public engine::Component {
public:
    int enemyLayer = -1; // -1: none, so an unset layer never matches the Default one
    int enemyHeadLayer = -1;
    int playerLayer = 14;
    int collisionForce = 1;
    engine::Handle<Destructible> destructibleBehaviour;
    bool destroyOnEnemyCollision = true;

    void OnTriggerEnter(engine::Collider& other) override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("enemyLayer", enemyLayer);
        v.Field("enemyHeadLayer", enemyHeadLayer);
        v.Field("playerLayer", playerLayer);
        v.Field("collisionForce", collisionForce);
        v.Field("destructibleBehaviour", destructibleBehaviour);
        v.Field("destroyOnEnemyCollision", destroyOnEnemyCollision);
    }

private:
    bool Breaks(int layer) const;
};

} // namespace slowfire
