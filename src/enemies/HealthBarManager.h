#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace slowfire {

class HealthBar;
class ObjectPooler;

// Hands out the health bars shown over targeted enemies from its pool's first list: each
// request gets a bar no enemy is showing, or none when all are in use.
class HealthBarManager : public engine::Component {
public:
    engine::Handle<ObjectPooler> pool;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("pool", pool);
    }

    void Awake() override;
    void OnDisable() override;
    void Start() override;

    HealthBar* GetHealthBar(int targetIndex);

private:
    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
