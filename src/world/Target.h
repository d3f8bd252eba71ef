#pragma once
#include "platform/core/Handle.h"
#include "world/TraceableObject.h"

namespace slowfire {

// A training target: when its health runs out it is replaced by its broken version, which
// bursts into fragments. The broken version is built with the target, inactive, so a burst in
// the fight builds nothing.
class Target : public TraceableObject {
public:
    const engine::Template* shatterVersion = nullptr; // carries a TargetExplosion

    void Awake() override;
    void OnDestroy() override;
    void Death() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        TraceableObject::Reflect(v);
        v.Field("shatterVersion", shatterVersion);
    }

private:
    void Burst();
    engine::GameObject* BuildBrokenVersion();

    engine::Handle<engine::GameObject> broken_; // waiting for the burst
};

} // namespace slowfire
