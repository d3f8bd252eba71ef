#pragma once
#include "enemies/EnemyWeapon.h"

namespace slowfire {

// An area attack: its shot places the pooled effect bulletIndex at the muzzle. It has no
// trigger cadence of its own and fires only through ShootOnce or a boss's direct shot.
class EnemyAOEAttack : public EnemyWeapon {
public:
    template <class Visitor>
    void Reflect(Visitor& v)
    {
        EnemyWeapon::Reflect(v);
    }

    void OnEnable() override {}
    void Start() override;
    void Update() override {}
    void LateUpdate() override {}

    void Shoot() override;
};

} // namespace slowfire
