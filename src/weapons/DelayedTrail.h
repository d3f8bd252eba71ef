#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Trail;
}

namespace slowfire {

// A trail that starts a moment after its object comes into play (out of a pool, say), so
// it does not streak from where the object was before.
class DelayedTrail : public engine::Component {
public:
    engine::Handle<engine::Trail> trail; // on this object, found when enabled
    float delay = 0.1f;                  // scaled seconds

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("delay", delay);
    }

    void OnEnable() override;

    void ActivateTrail();
};

} // namespace slowfire
