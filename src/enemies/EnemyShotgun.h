#pragma once
#include "enemies/EnemyWeapon.h"

namespace slowfire {

// A fan of numberPellets pellets a shot, each within maxSpreadAngle and each carrying the
// level's full damage; the magazine is not counted.
class EnemyShotgun : public EnemyWeapon {
public:
    int numberPellets = 12;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        EnemyWeapon::Reflect(v);
        v.Field("numberPellets", numberPellets);
    }

    void Shoot() override;
};

} // namespace slowfire
