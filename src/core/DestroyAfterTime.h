#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider;
}

namespace slowfire {

// Debris that goes away: after 'time' scaled seconds its collider (if any) is switched off so
// it sinks through the floor, and 'timeToSink' seconds later the object is destroyed.
class DestroyAfterTime : public engine::Component {
public:
    float time = 0.5f;
    float timeToSink = 0.5f;
    engine::Handle<engine::Collider> col;

    void Start() override;
    void SinkIntoGround();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("time", time);
        v.Field("timeToSink", timeToSink);
        v.Field("col", col);
    }
};

} // namespace slowfire
