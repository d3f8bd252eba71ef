#pragma once
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "weapons/HealthObject.h"

namespace engine {
class GameObject;
}

namespace slowfire {

class HealthBar;

// An enemy's health. So far only what target detection calls: the health bar of a targeted
// enemy, taken from the bar pool by slot and shown while it is targeted. Hit reactions,
// death and the crowd announcements come with the enemy work.
class EnemyHealth : public HealthObject {
public:
    engine::Handle<engine::GameObject> aimingPoint; // where the bar shows and the player aims

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        HealthObject::Reflect(v);
        v.Field("aimingPoint", aimingPoint);
    }

    void OnDisable() override;

    // Shows this enemy's health bar in slot 'targetIndex' (0 the first target, 1 the second).
    void Targeted(int targetIndex);
    // Hides it again.
    void NotTargteted();

    // A pooled bar for a slot; none when no bar pool answers.
    static inline engine::EventWithResult<HealthBar*, int> OnRequestHealthBar{nullptr};
};

} // namespace slowfire
