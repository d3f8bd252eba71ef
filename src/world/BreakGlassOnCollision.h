#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class GlassPane;
class IntVariable;

// A glass pane's trigger: an enemy passing through shatters it, and so does the player, but
// only while off the ground (diving or jumping through), never walking into it.
class BreakGlassOnCollision : public engine::Component {
public:
    int enemyLayer = -1; // -1: none, so an unset layer never matches the Default one
    int enemyHeadLayer = -1;
    int playerLayer = 14;
    IntVariable* playerState = nullptr; // the walker's state: 2 falling, 3 rising, 4 jumping
    engine::Handle<GlassPane> glass;
    engine::Handle<engine::Collider> triggerCollider;
    bool isDestroyed = false;

    void OnTriggerEnter(engine::Collider& other) override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("enemyLayer", enemyLayer);
        v.Field("enemyHeadLayer", enemyHeadLayer);
        v.Field("playerLayer", playerLayer);
        v.Field("playerState", playerState);
        v.Field("glass", glass);
        v.Field("triggerCollider", triggerCollider);
    }

private:
    bool Breaks(int layer) const;
    bool PlayerIsAirborne() const;
    void Break(engine::Collider& other);
};

} // namespace slowfire
