#pragma once
#include "world/HealthObject.h"

namespace slowfire {

// Something with health that the aim can follow, at its aiming position.
class TraceableObject : public HealthObject {
public:
    engine::Handle<engine::GameObject> aimingPosition;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        HealthObject::Reflect(v);
        v.Field("aimingPosition", aimingPosition);
    }
};

} // namespace slowfire
