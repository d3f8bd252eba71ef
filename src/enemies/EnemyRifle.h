#pragma once
#include "enemies/EnemyWeapon.h"

namespace slowfire {

// One bullet a shot, turned at random within spreadAngleX and spreadAngleY degrees.
class EnemyRifle : public EnemyWeapon {
public:
    float spreadAngleX = 5.0f;
    float spreadAngleY = 5.0f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        EnemyWeapon::Reflect(v);
        v.Field("spreadAngleX", spreadAngleX);
        v.Field("spreadAngleY", spreadAngleY);
    }

    void Shoot() override;
};

} // namespace slowfire
