#pragma once
#include "weapons/ComboShot.h"

namespace slowfire {

// A gun's combo shot as a grenade: its pool entry at bulletIndex holds a Grenade.
class ComboGrenadeShot : public ComboShot {
public:
    void Shoot() override;
    // Fires one grenade, held gun or not.
    void LaunchGrenade();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ComboShot::Reflect(v);
    }
};

} // namespace slowfire
