#pragma once
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "aiming/EnemyTarget.h"

namespace engine {
class GameObject;
}

namespace slowfire {

class HealthBar;

// An enemy's health: the health bar of a targeted enemy, taken from the bar pool by slot and
// shown while it is targeted.
class EnemyHealth : public EnemyTarget {
public:
    engine::Handle<engine::GameObject> aimingPoint; // where the bar shows and the player aims

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        HealthObject::Reflect(v);
        v.Field("aimingPoint", aimingPoint);
    }

    void OnDisable() override;

    // Dies at once, as when the player's revive clears the level.
    void killByCommand();

    void Targeted(int targetIndex) override;
    void NotTargteted() override;

    // A pooled bar for a slot; none when no bar pool answers.
    static inline engine::EventWithResult<HealthBar*, int> OnRequestHealthBar{nullptr};
};

} // namespace slowfire
