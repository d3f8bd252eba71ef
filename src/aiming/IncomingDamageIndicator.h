#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class GameObject;
struct Vector3;
}

namespace slowfire {

class ObjectPooler;

// On the player's camera: every hit on the player shows an arrow from the pool on the HUD,
// which keeps pointing to where the hit came from while it lives.
class IncomingDamageIndicator : public engine::Component {
public:
    engine::Handle<ObjectPooler> arrows;         // arrow templates in list 0
    engine::Handle<engine::GameObject> parent;   // the HUD object the arrows are shown under

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("arrows", arrows);
        v.Field("parent", parent);
    }

    void OnEnable() override;
    void Start() override;

    // An empty pool shows nothing (logged once).
    void DisplayIndicator(engine::Vector3 hitPos);

private:
    engine::GameObject* TakeArrow();

    bool reportedEmptyPool_ = false;
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
