#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ParticleEffect;
}

namespace slowfire {

class EnemyWeaponController;

// A boss's ranged attack, called by its animation events: the charge-up effect, then one shot
// of the controller's gun outside its cadence (no OnShoot: the burst count is not touched).
class BossRangeAttacks : public engine::Component {
public:
    engine::Handle<EnemyWeaponController> weaponController;
    engine::Handle<engine::ParticleEffect> channelParticle;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weaponController", weaponController);
        v.Field("channelParticle", channelParticle);
    }

    void ChannelAttack();
    void FireProjectile();
};

} // namespace slowfire
