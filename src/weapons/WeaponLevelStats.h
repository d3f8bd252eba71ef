#pragma once
#include "platform/core/Asset.h"

namespace slowfire {

// One upgrade level ("Mk") of a gun; a gun's levelIndex 1 uses its first level asset.
class WeaponLevelStats final : public engine::Asset {
public:
    float defaultFireRate = 0.1f;    // seconds between shots
    float maxEffectiveRange = 500.0f; // world units: bullet range and automatic-fire range
    int damage = 25;                  // of a body hit
    float bulletVelocity = 150.0f;    // world units per second
    float autoAimEfficiency = 1.0f;   // published to the auto-aim while the gun is held

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("defaultFireRate", defaultFireRate);
        v.Field("maxEffectiveRange", maxEffectiveRange);
        v.Field("damage", damage);
        v.Field("bulletVelocity", bulletVelocity);
        v.Field("autoAimEfficiency", autoAimEfficiency);
    }
};

} // namespace slowfire
