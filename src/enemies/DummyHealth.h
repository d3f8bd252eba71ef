#pragma once
#include "world/HealthObject.h"

namespace slowfire {

// A training dummy: it is shot like anything with health, and nothing happens to it.
class DummyHealth : public HealthObject {
public:
    void Start() override {}
    void TakeDamage(float, float, const engine::Vector3&) override {}
    void Death() override {}

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        HealthObject::Reflect(v);
    }
};

} // namespace slowfire
