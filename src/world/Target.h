#pragma once
#include "world/TraceableObject.h"

namespace slowfire {

// A training target: when its health runs out it is replaced by its broken version, which
// bursts into fragments.
class Target : public TraceableObject {
public:
    const engine::Template* shatterVersion = nullptr; // carries a TargetExplosion

    void Death() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        TraceableObject::Reflect(v);
        v.Field("shatterVersion", shatterVersion);
    }

private:
    void Burst();
};

} // namespace slowfire
